/// @file
/// Comparisons of texts with given lengths, for sorted indexes and type-ahead search. Any thread may call.
///
/// Unless stated, each answers -1, 0 or 1: the order of the texts over their common length, and then of
/// their lengths. Nothing is read beyond a length or a terminator, and a null text is empty. A negative
/// length stands for the whole text in `StringCompare2` and the comparisons over it; in `StringCompare`,
/// `StringCompareW` and `StringCompareW2` it covers nothing, so that the lengths alone decide. It sanitises
/// to nothing. Sanitised copies hold 127 units.
/// Without a `CSpecialCharMgr`, texts that would be folded differ only by their lengths.
#pragma once

#include "kivbase/core/types.h"

extern "C" {

/// Byte for byte.
KIVBASE_API int StringCompare(const char* a, int lengthA, const char* b, int lengthB);

/// Ignoring case and accents. The lengths are given in bytes and compared in characters.
KIVBASE_API int StringCompare2(const char* a, int lengthA, const char* b, int lengthB);

/// Ignoring case.
KIVBASE_API int StringCompareW(const KivWChar* a, int lengthA, const KivWChar* b, int lengthB);

/// Ignoring case and accents.
KIVBASE_API int StringCompareW2(const KivWChar* a, int lengthA, const KivWChar* b, int lengthB);

/// `StringCompare2` and `StringCompareW2` after sanitising the chosen sides.
KIVBASE_API int StringCompareSanitize(const char* a, int lengthA, const char* b, int lengthB, bool sanitizeA,
                                      bool sanitizeB);
KIVBASE_API int StringCompareSanitizeW(const KivWChar* a, int lengthA, const KivWChar* b, int lengthB,
                                       bool sanitizeA, bool sanitizeB);

/// `StringCompare2` of at most `maxChars` characters of the typed text `a` with the candidate `b`.
KIVBASE_API int StringCompareTypeAhead(const char* a, int lengthA, const char* b, int lengthB, int maxChars,
                                       bool sanitizeA);

/// Answers 0 when the first `count` characters of `input` and `candidate` match, ignoring case and accents;
/// otherwise a value whose sign orders them, negative when the input is too short.
///
/// After a match, `exact` tells that it took all of the input. `wordEnd` tells that too, or that the
/// unsanitised input has one of " ',-." at `offset`, the byte that follows the compared characters.
KIVBASE_API int StringCompareInputMinAndExact(const char* input, const char* candidate, int offset, int count,
                                              bool sanitize, bool& exact, bool& wordEnd);
}
