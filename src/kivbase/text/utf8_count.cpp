/*
 * Counts characters and bytes in UTF-8 text and finds character boundaries. TakeCensus checks
 * continuation bytes and underlies the character counts and the validity test. BytesOfCharacters
 * and StrPrevChar go by lead bytes alone, so they can step over sequences that the census calls
 * malformed.
 */
#include "kivbase/text/utf8_count.h"

#include <algorithm>

#include "kivbase/text/bounded_text.h"
#include "kivbase/text/unicode.h"
#include "kivbase/text/ustring.h"

namespace utf8 = kiv::utf8;

namespace {

struct Census {
    int characters = 0;
    bool malformed = false;
    bool hasControl = false;
};

/// Walks the characters that are complete within `maxBytes`, up to the first malformed one.
Census TakeCensus(const char* text, size_t maxBytes) {
    Census census;
    // The count rises only after a full pass, so a character that ends the loop by a break is not
    // counted.
    for (size_t offset = 0; offset < maxBytes && text[offset] != '\0'; ++census.characters) {
        const char* c = text + offset;
        const int length = utf8::LeadLength(*c);
        offset += length;
        // A character cut off by the limit is neither counted nor malformed: "abc" and a two-byte
        // character within 4 bytes count as 3.
        if (offset > maxBytes) break;
        census.malformed = length == 0;
        // A terminator is no continuation byte, so this never reads beyond one.
        for (int i = 1; i < length && !census.malformed; ++i) census.malformed = !utf8::IsContinuation(c[i]);
        if (census.malformed) break;
        // Bytes below 0x20 count as control characters, tabs and line ends among them.
        census.hasControl |= static_cast<uint8_t>(*c) < ' ';
    }
    return census;
}

int BytesOfCharacters(const char* text, size_t maxBytes, int nChars) {
    size_t bytes = 0;
    for (; text && nChars > 0; --nChars) {
        // The length never exceeds the room passed in, so the subtraction cannot wrap below zero.
        const size_t length = utf8::CharLength(text + bytes, maxBytes - bytes);
        if (length == 0) break;
        bytes += length;
    }
    return static_cast<int>(bytes);
}

}  // namespace

int CharByteCount(char lead) {
    return utf8::LeadLength(lead);
}

int CharByteCount(const char* p) {
    return p ? utf8::LeadLength(*p) : 0;
}

int StrCharCount(const char* text, uint32_t maxBytes) {
    if (!text) return 0;
    const Census census = TakeCensus(text, maxBytes);
    // One malformed sequence turns the whole result into a byte count: 'a', 0xFF, 'b' gives 3.
    return census.malformed ? static_cast<int>(kiv::BoundedText(text, maxBytes).size()) : census.characters;
}

int StrCharCount(const KIVustring& text) {
    return StrCharCount(text.c_str(), UINT32_MAX);
}

int StrByteCount(const char* text) {
    return static_cast<int>(kiv::BoundedText(text).size());
}

int StrByteCount(const KIVustring& text) {
    return static_cast<int>(text.length());
}

bool IsValidUTF8String(const char* text, int maxBytes, bool allowControl) {
    if (!text) return false;
    // A negative limit is taken as 0, which makes the text count as empty and valid.
    const Census census = TakeCensus(text, std::max(maxBytes, 0));
    return !census.malformed && (allowControl || !census.hasControl);
}

int StrBytesForChars(const char* text, int nChars) {
    return BytesOfCharacters(text, SIZE_MAX, nChars);
}

int StrBytesForBytesChars(const char* text, unsigned maxBytes, int nChars) {
    // When the text has no more than `nChars` characters, the result is the limit itself and not
    // the text's length: "ab" with a limit of 8 and 2 characters gives 8.
    if (nChars >= StrCharCount(text, maxBytes)) return static_cast<int>(maxBytes);
    return BytesOfCharacters(text, maxBytes, nChars);
}

// Steps back over bytes that can start no character. For 'a' and a two-byte character, position 3
// skips the continuation byte at 2 and returns the lead at 1. With nothing before the position the
// result is null.
const char* StrPrevChar(const char* text, int position) {
    for (; text && position > 0; --position) {
        if (utf8::LeadLength(text[position - 1]) > 0) return text + position - 1;
    }
    return nullptr;
}
