/*
 * Decodes one character at a time from UTF-8 or from a reference, and encodes code points back to
 * UTF-8. ReadCharacter chooses the reader by whether the text starts with "&", then applies the
 * XML character check and the relaxed fallback to what it gets. Decoding and encoding share one
 * table of least code points, which rejects overlong forms in one direction and finds the length
 * in the other.
 */
#include "compress/xml/characters.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>

#include "compress/xml/entities.h"
#include "kivbase/text/ascii.h"

namespace kiv::xml {
namespace {

constexpr unsigned kTrailBits = 6;
constexpr unsigned kTrailMark = 0x80;
constexpr unsigned kTrailMask = 0x3F;

/// The least code point that needs a sequence of each length. Five and six bytes never give an XML
/// character, but still count as one bad character.
constexpr char32_t kLeastCode[] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};

std::optional<Character> ReadSequence(std::string_view text) {
    const auto lead = static_cast<uint8_t>(text.front());
    // The leading one bits give the length: none for ASCII, three for 0xE2. A single one marks a
    // trail byte, which cannot start a sequence.
    const size_t length = std::countl_one(lead);
    if (length == 0) return Character{lead, 1};
    if (length == 1 || length >= std::size(kLeastCode) || length > text.size()) return std::nullopt;

    // Keeps the lead's payload bits. For E2 82 AC the code grows from 0x2 to 0x82 to 0x20AC.
    char32_t code = lead & (UINT8_MAX >> length);
    for (const uint8_t trail : text.substr(1, length - 1)) {
        if ((trail & ~kTrailMask) != kTrailMark) return std::nullopt;
        code = code << kTrailBits | (trail & kTrailMask);
    }
    // Refuses overlong forms: C0 80 decodes to 0, which is below the 0x80 that two bytes require.
    if (code < kLeastCode[length]) return std::nullopt;
    return Character{code, length};
}

std::optional<Character> ReadNumber(std::string_view text, std::string_view opener, int base) {
    if (!StartsWithAnyCase(text, opener)) return std::nullopt;
    const char* end = text.data() + text.size();
    uint32_t code = 0;
    const auto [after, error] = std::from_chars(text.data() + opener.size(), end, code, base);
    // A number too big for 32 bits or without digits sets the error. The end is tested before the
    // semicolon is read.
    if (error != std::errc{} || after == end || *after != ';' || !IsXmlCharacter(code)) return std::nullopt;
    return Character{code, static_cast<size_t>(after + 1 - text.data())};
}

std::optional<Character> ReadReference(std::string_view text) {
    for (const auto& [character, reference] : kEntities) {
        if (StartsWithAnyCase(text, reference)) return Character{char32_t(character), reference.size()};
    }
    const std::optional<Character> hexadecimal = ReadNumber(text, "&#x", 16);
    return hexadecimal ? hexadecimal : ReadNumber(text, "&#", 10);
}

}  // namespace

bool IsXmlCharacter(char32_t code) {
    if (code < ' ') return code == '\t' || code == '\n' || code == '\r';
    return code <= 0xD7FF || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

std::optional<Character> ReadCharacter(std::string_view text, char relax) {
    if (text.empty()) return std::nullopt;
    const bool isReference = text.front() == '&';
    const std::optional<Character> read = isReference ? ReadReference(text) : ReadSequence(text);
    if (read && IsXmlCharacter(read->code)) return read;
    if (relax == 0) return std::nullopt;
    // A bad reference gives up only its "&", and the rest is read as text. A well-formed sequence
    // for a forbidden character is replaced whole, a malformed one byte by byte.
    return Character{char32_t(isReference ? '&' : relax), read ? read->sourceBytes : 1};
}

// The code must be below 0x4000000, or the search for the length would run past the table. No
// terminator is written.
char* StoreCharacter(char32_t code, char* out) {
    size_t length = 1;
    while (code >= kLeastCode[length + 1]) ++length;
    // Fills from the back, leaving the lead's bits in the code: 0x20AC stores AC, then 82, and
    // leaves 2, which becomes E2.
    for (size_t i = length - 1; i > 0; --i, code >>= kTrailBits) {
        out[i] = static_cast<char>(kTrailMark | (code & kTrailMask));
    }
    const unsigned leadMark = length == 1 ? 0 : ~(UINT8_MAX >> length);
    out[0] = static_cast<char>(leadMark | code);
    return out + length;
}

bool StartsWithAnyCase(std::string_view text, std::string_view prefix) {
    const auto same = [](char lower, char any) { return lower == ascii::ToLower(any); };
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), same);
}

}  // namespace kiv::xml
