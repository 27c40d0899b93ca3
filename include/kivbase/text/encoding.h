/// @file
/// Conversions between UTF-8, UTF-16 and Latin-1 in the caller's buffers. Any thread may call them.
///
/// `n` counts the source's units and `outSize` the output's; a null source is empty. An output that is too
/// small keeps the whole characters that fit. Unless stated, the output is terminated only when there is
/// room: an exact fit succeeds unterminated, so a caller that needs the terminator reserves it.
#pragma once

#include "kivbase/core/types.h"

extern "C" {

/// Converts `n` bytes. A source that is not valid UTF-8 is read as Latin-1, up to a terminator among them.
/// False when there is no output or the text was cut.
KIVBASE_API bool KIVConvertUTF8toUTF16(const char* source, unsigned n, KivWChar* out, unsigned outSize);

/// Converts `n` units, terminators included. False when there is no output, the text was cut, or a lone
/// surrogate ended it.
KIVBASE_API bool KIVConvertUTF16toUTF8(const KivWChar* source, unsigned n, char* out, unsigned outSize);

/// Makes UTF-8 of at most `n` bytes: valid UTF-8 passes unchanged and anything else is read as Latin-1.
/// `out` may be the source. False when there is no output, the text was cut, or there is no memory.
KIVBASE_API bool KIVConvertLatin1toUTF8(const char* source, unsigned n, char* out, unsigned outSize);

/// Despite its name the same conversion, to UTF-8. It fills the rest of `out` with zeros, always terminates
/// it, and is false only when there is no memory.
KIVBASE_API bool KIVConvertUTF8toLatin1(const char* source, unsigned n, char* out, unsigned outSize);

/// The bytes that the first `n` + 1 units take in UTF-8, which for a text of length `n` includes the
/// terminator. A negative `n` stands for that length. Counting stops at a lone surrogate; 0 for null.
KIVBASE_API int GetNumBytesNeededForUTF8(const KivWChar* text, int n);
}
