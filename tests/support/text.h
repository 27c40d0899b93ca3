/// @file
/// Strings in tests: how GoogleTest prints them, and their standard-library forms.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kivbase/text/literal_string.h"

namespace kiv::test {

using WideString = std::basic_string<KivWChar>;

/// Every unit that the length counts, zeros included.
template <class T>
std::basic_string<T> Std(const TKivString<T>& text) {
    return std::basic_string<T>(text.view());
}

/// Every unit of `text`, zeros included.
inline KIVustring Kiv(const std::string& text) {
    return KIVustring(std::string_view(text));
}

inline KIVwstring Kiv(const WideString& text) {
    return KIVwstring(KIVwstring::View(text));
}

}  // namespace kiv::test

/// Also serves the classes derived from `TKivString`.
template <class T>
std::ostream& operator<<(std::ostream& out, const TKivString<T>& text) {
    return out << testing::PrintToString(kiv::test::Std(text));
}
