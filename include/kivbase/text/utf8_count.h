/// @file
/// Counting the bytes and characters of UTF-8 text. Any thread may call; a null text counts 0.
///
/// "Well-formed" here means only that each lead byte is followed by its continuation bytes: overlong forms,
/// surrogates and values above U+10FFFF pass.
#pragma once

#include "kivbase/core/types.h"

class KIVustring;

/// The length, 1 to 4, of the character that a byte leads; 0 when it can lead none.
KIVBASE_API int CharByteCount(char lead);
KIVBASE_API int CharByteCount(const char* p);

/// The characters that are complete within the first `maxBytes` bytes. For a malformed text, its bytes up to
/// the terminator, but at most `maxBytes`.
KIVBASE_API int StrCharCount(const char* text, uint32_t maxBytes);
KIVBASE_API int StrCharCount(const KIVustring& text);

KIVBASE_API int StrByteCount(const char* text);
KIVBASE_API int StrByteCount(const KIVustring& text);

extern "C" {

/// Whether the first `maxBytes` bytes are well-formed and, unless allowed, free of the bytes 0x01 to 0x1F.
/// A last character that `maxBytes` cuts passes. False for null.
KIVBASE_API bool IsValidUTF8String(const char* text, int maxBytes, bool allowControl);

/// The bytes of the first `nChars` characters. Counting stops at a byte that can lead no character.
KIVBASE_API int StrBytesForChars(const char* text, int nChars);

/// `maxBytes` when no more than `nChars` characters lie within them, else the bytes of the first `nChars`.
KIVBASE_API int StrBytesForBytesChars(const char* text, unsigned maxBytes, int nChars);

/// The start of the character that ends before byte `position`; null when there is none.
KIVBASE_API const char* StrPrevChar(const char* text, int position);
}
