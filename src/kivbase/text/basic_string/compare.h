/// @file
/// `TKivString`: comparing, hashing and the tests of character classes.
#pragma once

#include <algorithm>

#include "kivbase/text/ascii.h"
#include "kivbase/text/basic_string.h"
#include "kivbase/text/letter_case.h"
#include "kivbase/text/string_hash.h"
#include "kivbase/text/text_view.h"

template <class T>
int TKivString<T>::compare(const T* text, bool ignoreCase, int n) const {
    if (!text || *text == 0) return empty() ? 0 : 1;
    if (*str() == 0) return -1;
    return ignoreCase ? kiv::CompareIgnoringCase(str(), text, n) : kiv::CompareUnits(str(), text, n);
}

template <class T>
int TKivString<T>::compare(const TKivString& other, bool ignoreCase, int n) const {
    // Texts that both begin with a zero unit are equal, or such a string would differ from itself.
    if (!other.empty() && *other.str() == 0 && *str() == 0) return 0;
    return compare(other.str(), ignoreCase, n);
}

template <class T>
bool TKivString<T>::operator==(const TKivString& other) const {
    return length() == other.length() && kiv::CompareUnits(str(), other.str()) == 0;
}

template <class T>
bool TKivString<T>::operator==(const T* text) const {
    return compare(text) == 0;
}

template <class T>
bool TKivString<T>::operator<(const TKivString& other) const {
    return empty() ? !other.empty() : kiv::CompareUnits(str(), other.str()) < 0;
}

template <class T>
uint32_t TKivString<T>::HashValue() const {
    return StrHashValue(str(), length());
}

template <class T>
int TKivString<T>::num_lines() const {
    const View text(str());
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), T{'\n'}));
}

template <class T>
bool TKivString<T>::IsAscii7() const {
    constexpr T kDelete = 127;
    const View text(str());
    return std::all_of(text.begin(), text.end(),
                       [](T unit) { return kiv::ascii::IsAscii(unit) && unit != kDelete; });
}

template <class T>
bool TKivString<T>::IsNumeric() const {
    View text(str());
    if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), kiv::ascii::IsDigit);
}

template <class T>
bool TKivString<T>::IsHex() const {
    View text(str());
    if (text.size() > 2 && text[0] == '0' && text[1] == 'x') text.remove_prefix(2);
    return !text.empty() && std::all_of(text.begin(), text.end(), kiv::ascii::IsHexDigit);
}
