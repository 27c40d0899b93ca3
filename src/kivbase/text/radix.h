/// @file
/// The bases in which numbers are written and read.
#pragma once

namespace kiv {

inline constexpr int kOctal = 8;
inline constexpr int kDecimal = 10;
inline constexpr int kHexadecimal = 16;

/// The digits are 0 to 9, then a to z.
inline constexpr int kMaxRadix = 36;

constexpr bool IsRadix(int radix) {
    return radix >= 2 && radix <= kMaxRadix;
}

}  // namespace kiv
