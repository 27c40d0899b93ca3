/// @file
/// The four maps of `CSpecialCharMgr`. None of them holds an ASCII character.
#pragma once

#include "kivbase/text/char_hash_map.h"

namespace kiv {

/// A letter is as long as its other case, so that text can be recased in place.
struct CharMaps {
    TKIVHashMap accents;
    TKIVHashMap lowerToUpper;
    TKIVHashMap upperToLower;
    TKIVHashMap lookAlikes;
};

/// The maps that every text function reads, without a lock: the fixed entries from the start, and those
/// that the host adds while no other thread uses text.
extern CharMaps g_charMaps;

/// Add the fixed entries to `maps`, keeping any entry that a key has already.
void AddFixedCaseAndAccentEntries(CharMaps& maps);
void AddFixedLookAlikes(CharMaps& maps);

}  // namespace kiv
