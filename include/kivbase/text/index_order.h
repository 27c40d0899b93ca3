/// @file
/// The orders of the host's name and postal-code indexes. Stored indexes rest on these exact results.
#pragma once

#include "kivbase/core/types.h"

extern "C" {

/// An index number from the first two bytes of `text`, read as Latin-1 without regard to case. Each first
/// digit or letter owns 70 consecutive numbers; 702 and 4491 are also given to texts that have no place of
/// their own. 0 for null, for fewer than two bytes and for a first byte below '0'.
KIVBASE_API int CalcIndex(const char* text);

/// -1, 0 or 1 as postal code `a` sorts before, with or after `b`. Unless `whole` is set, a code that starts
/// with all of `b` equals it. A null code or a length below 1 is the empty code.
///
/// With `utf8`, the first 63 bytes of letters and digits count, without regard to case or accents.
/// Otherwise the first 11 bytes count as signed values, without regard to ASCII case or blanks.
KIVBASE_API int ZipcodeCompare(const char* a, int lengthA, const char* b, int lengthB, bool utf8, bool whole);
}
