/// @file
/// Making the names of the map data, which are stored in capitals, fit to show. Any thread may call.
#pragma once

#include "kivbase/core/types.h"

class KIVustring;

/// Recases a name word by word: "MCDONALD RD" gives "McDonald Rd". Abbreviations and province codes stay in
/// capitals, and only ASCII letters change. The first 10 words count, and 127 bytes of each. Runs of blanks
/// between words are kept, other white space becomes one blank, and white space at the ends is dropped.
KIVBASE_API KIVustring FixNameCasing(const KIVustring& name);

/// What `FixNameCasing` runs.
KIVBASE_API KIVustring FixNameCasingEngine(const KIVustring& name);

/// Appends at most `sourceLength` bytes, zero bytes among them, to the terminated text in `out`, spelling a
/// sharp s as "ss", as far as `outSize` leaves room beside the terminator. Returns the bytes appended.
extern "C" KIVBASE_API int FilterString(char* out, int outSize, const char* source, int sourceLength);
