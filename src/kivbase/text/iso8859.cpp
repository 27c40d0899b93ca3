/*
 * Decodes bytes of an ISO 8859 code page into UTF-8, either a whole text or one character given as
 * two nibbles. Both look the byte up through `CharacterOf` in the table that the special-character
 * manager builds for the part. Without a manager both report success, the text then being empty
 * and the single character not written.
 */
#include "kivbase/text/iso8859.h"

#include <algorithm>
#include <cstring>

#include "kivbase/text/folding.h"
#include "kivbase/text/unicode.h"

namespace utf8 = kiv::utf8;

namespace {

constexpr int kFirstTableByte = 0xA0;
constexpr int kNibbleValues = 16;
constexpr unsigned kMaxDecodedBytes = 254;

// Success is 0, so the result must not be tested as a truth value.
constexpr int kDecoded = 0;
constexpr int kNoRoom = 1;
constexpr int kNotInTable = -1;

/// Below the table, every code page has the characters of the same values. `table` may be null.
char32_t CharacterOf(uint8_t byte, const char16_t* table) {
    if (byte < kFirstTableByte) return byte;
    const char16_t assigned = table ? table[byte - kFirstTableByte] : 0;
    return assigned != 0 ? assigned : u'?';
}

bool IsNibble(int value) {
    return value >= 0 && value < kNibbleValues;
}

}  // namespace

bool KIVConvertToISO8859(const char* source, unsigned n, char* out, unsigned outSize, IsoCodePart part) {
    if (!source || !out || n == 0 || outSize == 0) return false;
    std::memset(out, 0, outSize);
    const CSpecialCharMgr* manager = kiv::SpecialChars();
    if (!manager) return true;

    const char16_t* table = manager->BuildIsoTable(part);
    // The last byte stays out of reach, so the zeros from `memset` end the text wherever the loop
    // stops.
    const char* const end = out + std::min(outSize - 1, kMaxDecodedBytes);
    for (const char byte : std::string_view(source, n)) {
        const char32_t c = CharacterOf(byte, table);
        // A character that does not fit ends the text instead of being cut.
        if (end - out < utf8::EncodedLength(c)) break;
        if (c != 0) out = utf8::Encode(c, out);
    }
    return true;
}

int CSpecialCharMgr_GetDecodedSpacialChar(int lowNibble, int highNibble, char* out, unsigned size,
                                          IsoCodePart part) {
    const CSpecialCharMgr* manager = kiv::SpecialChars();
    if (!manager) return kDecoded;
    if (!out || !IsNibble(lowNibble) || !IsNibble(highNibble)) return kNotInTable;
    // Nibbles 4 and 14 make 14 * 16 + 4 = 0xE4, which is entry 0x44 of the table.
    const auto byte = static_cast<uint8_t>(highNibble * kNibbleValues + lowNibble);
    if (byte < kFirstTableByte) return kNotInTable;

    const char32_t c = CharacterOf(byte, manager->BuildIsoTable(part));
    if (size < static_cast<unsigned>(utf8::EncodedLength(c))) return kNoRoom;
    utf8::Encode(c, out);
    return kDecoded;
}
