/// @file
/// Bytes as hexadecimal text and back. Mind the names: "Hex" is the bytes and "Text" their digits.
#pragma once

#include "kivbase/core/types.h"

extern "C" {

/// Writes 2 x `count` lower-case digits and no terminator. False, with nothing written, when they do not fit.
KIVBASE_API bool HexToText(const unsigned char* bytes, unsigned int count, char* out, unsigned int outSize);

/// Writes one byte for each pair of digits, of either case, in a terminated text. It checks nothing and is
/// always true: the caller vouches for the digits and for the room.
KIVBASE_API bool TextToHex(const char* hexText, unsigned char* out);
}
