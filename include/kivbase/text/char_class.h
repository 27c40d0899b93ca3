/// @file
/// Character classes that ignore the locale: only ASCII bytes are members, and members answer non-zero.
#pragma once

#include "kivbase/core/types.h"

extern "C" {

KIVBASE_API int custom_isdigit(unsigned char c);
KIVBASE_API int custom_isxdigit(unsigned char c);
KIVBASE_API int custom_isalpha(unsigned char c);
KIVBASE_API int custom_isalnum(unsigned char c);
KIVBASE_API int custom_isupper(unsigned char c);
KIVBASE_API int custom_islower(unsigned char c);

/// Blank, tab, line feed, vertical tab, form feed and carriage return.
KIVBASE_API int custom_isspace(unsigned char c);

/// The value of a digit in radices up to 36: 0 to 9, 10 to 35 for a letter of either case, else -1.
KIVBASE_API int custom_wctoint(KivWChar c);
}
