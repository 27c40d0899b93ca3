/// @file
/// The four maps of `CSpecialCharMgr`. None of them holds an ASCII character.
#pragma once

#include "kivbase/text/char_hash_map.h"

namespace kiv {

/// Every key and every value has at most two bytes, and a letter is as long as its other case.
struct CharMaps {
    TKIVHashMap accents;
    TKIVHashMap lowerToUpper;
    TKIVHashMap upperToLower;
    TKIVHashMap lookAlikes;
};

extern const CharMaps kCharMaps;

}  // namespace kiv
