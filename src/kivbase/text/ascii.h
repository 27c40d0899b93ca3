/// @file
/// ASCII classes and case for any kind of code unit, inline and free of the locale.
#pragma once

#include <string_view>
#include <type_traits>

#include "kivbase/core/types.h"

namespace kiv::ascii {

inline constexpr uint32_t kLimit = 0x80;
inline constexpr int kCaseDistance = 'a' - 'A';
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

template <class Unit>
constexpr bool IsAscii(Unit c) {
    return static_cast<std::make_unsigned_t<Unit>>(c) < kLimit;
}

constexpr bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsUpper(int c) {
    return c >= 'A' && c <= 'Z';
}

constexpr bool IsLower(int c) {
    return c >= 'a' && c <= 'z';
}

constexpr bool IsAlpha(int c) {
    return IsUpper(c) || IsLower(c);
}

constexpr bool IsAlnum(int c) {
    return IsAlpha(c) || IsDigit(c);
}

constexpr bool IsHexDigit(int c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr bool IsSpace(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

template <class Unit>
constexpr Unit ToUpper(Unit c) {
    return IsLower(c) ? static_cast<Unit>(c - kCaseDistance) : c;
}

template <class Unit>
constexpr Unit ToLower(Unit c) {
    return IsUpper(c) ? static_cast<Unit>(c + kCaseDistance) : c;
}

/// 0 to 9 for a digit, 10 to 35 for a letter of either case, else -1.
constexpr int DigitValue(int c) {
    constexpr int kValueOfA = 10;
    if (IsDigit(c)) return c - '0';
    return IsAlpha(c) ? ToUpper(c) - 'A' + kValueOfA : -1;
}

}  // namespace kiv::ascii
