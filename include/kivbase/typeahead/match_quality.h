/// @file
/// How well a text matches what the user typed.
#pragma once

#include "kivbase/core/types.h"

class KIVustring;

/// Larger is better. Case never counts; "sanitised" is without blanks and punctuation.
enum MatchQuality : uint32_t {
    kMatchNone = 0,
    kMatchSanitisedInside = 1,
    kMatchInside = 2,
    kMatchSanitisedWordStart = 3,  ///< Never given: a sanitised text has no word breaks.
    kMatchWordStart = 4,           ///< After a blank, "-" or ".".
    kMatchSanitisedStart = 5,
    kMatchStart = 6,
};

/// Judges the first occurrence of `input` in `display`, even when a later one would rate better.
KIVBASE_API MatchQuality GetTypeAheadMatchQuality(const KIVustring& input, const KIVustring& display);
