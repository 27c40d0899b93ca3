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

/// Fills `spec` from the text after a '%', skipping every character that has no meaning there, and answers
/// how many it used; 0 when no conversion character comes. Each '*' takes an `int` from `arguments`.
/// All signed decimal conversions come back as 'd'.
size_t ParseFormatSpec(std::string_view text, KivArgCursor& arguments, FormatSpec& spec);

}  // namespace kiv
