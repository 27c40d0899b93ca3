/// @file
/// One conversion of a format: what stands between a '%' and the conversion character.
#pragma once

#include <string_view>

#include "kivbase/text/arg_cursor.h"

namespace kiv {

struct FormatSpec {
    char conversion = 0;
    char sign = 0;           ///< '+' or ' ' to put before a number that is not negative, or 0.
    bool left = false;       ///< The flag '-'.
    bool zero = false;       ///< The flag '0'.
    bool alternate = false;  ///< The flag '#'.
    int width = 0;           ///< None unless positive.
    int precision = -1;      ///< None when negative.
};

/// The conversion that the character at `at` names, or 0. The character before it is its prefix; the only
/// prefix with an effect is the 'h' that makes a 'u' signed. All signed decimals come back as 'd'.
char ClassifyConversion(const char* at);

/// Reads the flags, width and precision from `flags`, in which any other character is skipped. Each '*' takes
/// an `int` from `arguments`.
void ParseFormatSpec(std::string_view flags, KivArgCursor& arguments, FormatSpec& spec);

}  // namespace kiv
