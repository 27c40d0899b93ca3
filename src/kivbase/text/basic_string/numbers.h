/// @file
/// `TKivString`: numbers to text and back.
#pragma once

#include <algorithm>
#include <array>

#include "kivbase/text/basic_string.h"
#include "kivbase/text/number_format.h"
#include "kivbase/text/number_parse.h"

namespace kiv {

/// A number's text as a string of either width, cut to 63 units.
template <class T>
TKivString<T> NumberString(std::string_view number) {
    constexpr size_t kMaxLength = 63;
    std::array<T, kMaxLength> units;
    const size_t length = std::min(number.size(), kMaxLength);
    std::copy_n(number.begin(), length, units.begin());
    return TKivString<T>(std::basic_string_view<T>(units.data(), length));
}

}  // namespace kiv

template <class T>
TKivString<T> TKivString<T>::ltoa(int32_t value, int radix) {
    const int64_t shown = radix == kiv::kDecimal ? int64_t{value} : int64_t{static_cast<uint32_t>(value)};
    return kiv::NumberString<T>(kiv::NumberText::Integer(shown, radix).View());
}

template <class T>
TKivString<T> TKivString<T>::ultoa(uint32_t value, int radix) {
    const kiv::NumberText text =
        radix == kiv::kHexadecimal ? kiv::NumberText::Address(value) : kiv::NumberText::Integer(value, radix);
    return kiv::NumberString<T>(text.View());
}

template <class T>
TKivString<T> TKivString<T>::ftoa(double value, int precision) {
    const kiv::FormatSpec spec{.conversion = 'f', .precision = precision};
    return kiv::NumberString<T>(kiv::NumberText::Float(value, spec).View());
}

template <class T>
int32_t TKivString<T>::to_long(int radix) const {
    return kiv::ParseInteger(view(), radix).ToSigned();
}

template <class T>
uint32_t TKivString<T>::to_ulong(int radix) const {
    View text = view();
    if (radix == kiv::kHexadecimal && (*this)[0] == '0' && (*this)[1] == 'x') text.remove_prefix(2);
    return kiv::ParseInteger(text, radix).ToUnsigned();
}

template <class T>
double TKivString<T>::to_float() const {
    return kiv::ParseFloat(view());
}
