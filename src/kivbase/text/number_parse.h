/// @file
/// The number at the start of a text, read as the C library reads it in its default locale, with a 32-bit
/// `long` on both targets. A text that starts with no number gives 0.
#pragma once

#include <string_view>

#include "kivbase/core/types.h"
#include "kivbase/text/radix.h"

namespace kiv {

struct ParsedInteger {
    uint64_t magnitude = 0;  ///< Stops at its largest value.
    bool negative = false;

    /// What `strtol` answers: the nearest value in range.
    int32_t ToSigned() const;
    /// What `strtoul` answers: the largest value on overflow, and a negative one wrapped.
    uint32_t ToUnsigned() const;
    /// What `scanf` stores: the low 32 bits.
    uint32_t ToBits() const { return static_cast<uint32_t>(negative ? 0 - magnitude : magnitude); }
};

/// Whitespace, a sign, "0x" where it is allowed, then digits. Radix 0 lets the prefix choose.
ParsedInteger ParseInteger(std::string_view text, int radix);
ParsedInteger ParseInteger(std::basic_string_view<KivWChar> text, int radix);

/// As `strtod`: decimal or hexadecimal, "inf" or "nan"; beyond the range, an infinity or zero.
double ParseFloat(std::string_view text);
double ParseFloat(std::basic_string_view<KivWChar> text);

}  // namespace kiv
