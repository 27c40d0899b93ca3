/// @file
/// Decoding of the 8-bit ISO/IEC 8859 code pages into UTF-8. Any thread may call.
///
/// Code pages 1, 2, 5, 6, 7, 9 and 13 are known. A byte of 0xA0 or more that the code page leaves
/// unassigned, or that belongs to an unknown one, becomes '?'. After teardown nothing is decoded.
#pragma once

#include "kivbase/core/types.h"

/// The number of a code page: 2 for ISO/IEC 8859-2.
using IsoCodePart = int;

extern "C" {

/// Despite its name, decodes `n` bytes, leaving out zero bytes. `out` receives the whole characters that
/// fit, at most 254 bytes, and zeros after them. False only for a null pointer or a zero `n` or `outSize`.
KIVBASE_API bool KIVConvertToISO8859(const char* source, unsigned n, char* out, unsigned outSize,
                                     IsoCodePart part);

/// Decodes the byte with these nibbles into `out`, without a terminator. Answers 0 when done, 1 when `size`
/// is too small, and -1 when `out` is null or the nibbles make no byte of 0xA0 to 0xFF.
KIVBASE_API int CSpecialCharMgr_GetDecodedSpacialChar(int lowNibble, int highNibble, char* out, unsigned size,
                                                      IsoCodePart part);
}
