/// @file
/// What the libraries know of letters beyond ASCII: their case, their accents and their look-alikes.
#pragma once

#include "kivbase/core/heap.h"
#include "kivbase/text/iso8859.h"

/// Compares, recases and anglicises UTF-8 text by fixed maps of Latin, Cyrillic and Greek letters. The maps
/// are not Unicode's and no locale affects them; stored sort orders depend on them as they are.
///
/// `KIVUtilGlobals` owns the one manager, and the `SpecialChar_*` functions are its usual face. It never
/// allocates, and once the host has added what it needs, any number of threads may use it at once.
///
/// A character is as long as its lead byte says, but ends at the terminator or at a given length.
class KIVBASE_API CSpecialCharMgr : public KivHeapObject {
public:
    /// The bits of a compare mode. Mode 0 compares the bytes.
    static constexpr unsigned kFoldAccents = 1;
    static constexpr unsigned kFoldCase = 2;
    static constexpr unsigned kFoldBoth = kFoldAccents | kFoldCase;

    /// The count that sets no limit.
    static constexpr int kAllCharacters = -1;

    /// Makes sure that the maps hold the fixed entries.
    CSpecialCharMgr();

    /// Add what a key lacks of the fixed case pairs and accent entries, or of the look-alikes. The maps hold
    /// them from the start of the process, so these find nothing to do unless an entry was refused.
    void FillMaps();
    void FillLookAlikeMap();

    /// Add an entry to the maps that every thread reads without a lock, and that every compare, recasing and
    /// stored sort order depends on: call them only while no other thread uses text. Each insertion is
    /// refused on its own when its key is present or the maps are full. All are refused unless the
    /// character, and each letter of a case pair, is one whole character beyond ASCII, and the two letters
    /// of a pair are as long as each other; a replacement has 1 to 4 bytes. An entry lasts as long as the
    /// process.
    void AddCasePair(const char* capital, const char* smallLetter);
    void AddAccentEntry(const char* character, const char* replacement);
    void AddLookAlikeEntry(const char* character, const char* replacement);

    /// Compares at most `n` characters; a null text is empty. Answers 0 for equal texts, otherwise the
    /// difference of the first bytes that differ after folding. Case folds to capitals, before accents do,
    /// and only the first letter of a replacement counts: a sharp s compares as one small 's'.
    int Compare(const char* a, const char* b, unsigned mode, int n) const;

    /// Recases at most `n` characters within the `size` bytes of `buffer`, which keeps its length. Stops at
    /// a byte that can lead no character. Returns `buffer`.
    char* ConvertCase(bool toUpper, char* buffer, int size, unsigned n) const;

    /// Copies at most `sourceLength` bytes without their accents into `out`, terminated. For a route number,
    /// Cyrillic and Greek look-alikes become Latin letters too. Stops at the first piece that does not fit
    /// and at a byte that can lead no character. Returns `out`.
    char* AnglicizeString(char* out, int outSize, const char* source, int sourceLength,
                          bool routeNumber) const;

    /// The other case of the character at `c` as a constant string, or `c` itself when there is none.
    const char* CharToUpper(const char* c) const;
    const char* CharToLower(const char* c) const;

    /// The same for ASCII letters only. `*found` tells whether there was another case.
    const char* AsciiToUpper(const char* c, bool* found) const;
    const char* AsciiToLower(const char* c, bool* found) const;

    /// The plain form of the `length` bytes at `c` (negative: of its first character) as a constant string,
    /// or `c` itself when there is none. `*found` tells which.
    const char* LookupReplacement(const char* c, bool* found, int length, bool routeNumber) const;

    /// The 96 characters of a code page's bytes 0xA0 to 0xFF, with 0 for an unassigned byte; null for an
    /// unknown code page. The tables are constants, so asking costs nothing and takes no lock.
    const char16_t* BuildIsoTable(IsoCodePart part) const;
};
