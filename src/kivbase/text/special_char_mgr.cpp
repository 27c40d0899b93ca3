/*
 * Fills and queries the character maps behind case conversion, accent folding and look-alike
 * replacement. The maps are the global `g_charMaps` and not members, so all managers share them
 * and an entry added through one is seen by the others. Entries are checked when they are added,
 * and the conversions rely on those checks. The lookups return pointers, either into constant or
 * map storage or back to the caller's own text.
 */
#include "kivbase/text/special_char_mgr.h"

#include <cstring>
#include <optional>

#include "kivbase/text/ascii.h"
#include "kivbase/text/char_maps.h"
#include "kivbase/text/folding.h"

namespace ascii = kiv::ascii;
namespace utf8 = kiv::utf8;
using kiv::g_charMaps;

namespace {

/// Each ASCII character as a constant string.
constexpr auto kAsciiStrings = [] {
    // The second byte stays zero from the initialisation and ends each string.
    std::array<std::array<char, 2>, ascii::kLimit> strings{};
    for (size_t c = 0; c < strings.size(); ++c) strings[c][0] = static_cast<char>(c);
    return strings;
}();

/// `value` when there is one, else `fallback`; `*found` tells which.
const char* FoundOr(const char* value, const char* fallback, bool* found) {
    if (found) *found = value != nullptr;
    return value ? value : fallback;
}

// When the case does not change, the result is `c` itself, which may have more text behind it, and
// `*found` is false. For capitals, "a" gives the constant "A" and true, while "7" gives `c` and
// false.
const char* AsciiForm(const char* c, char form, bool* found) {
    return FoundOr(form != *c ? kAsciiStrings[form].data() : nullptr, c, found);
}

const char* MappedForm(const kiv::TKIVHashMap& map, const char* c) {
    return FoundOr(map.Lookup(kiv::MakeCharKey(c)), c, nullptr);
}

/// The key of `text` when it is one whole character beyond ASCII, otherwise 0.
kiv::CharKey SingleCharacterKey(const char* text) {
    // The empty string is refused here as well, since its terminator counts as ASCII.
    if (!text || ascii::IsAscii(*text)) return 0;
    const size_t length = utf8::CharLength(text);
    // Both ends are checked: the character must be as long as its lead byte announces, and the
    // text must stop behind it. C3 A9 passes, C3 A9 61 does not.
    const bool whole = length == static_cast<size_t>(utf8::LeadLength(*text)) && text[length] == '\0';
    return whole ? kiv::MakeCharKey(text, length) : 0;
}

/// `text` as a map's value, when it has 1 to 4 bytes.
std::optional<utf8::Character> MapValue(const char* text) {
    const size_t length = text ? std::strlen(text) : 0;
    if (length == 0 || length > utf8::kMaxLength) return std::nullopt;
    utf8::Character value;
    // The terminator is not copied, yet `AnglicizeString` measures map values with `strlen`. The
    // zero behind a short value has to come from the fresh `Character`.
    std::memcpy(value.text, text, length);
    return value;
}

// An unsuitable character or replacement is dropped without notice.
void AddReplacement(kiv::TKIVHashMap& map, const char* character, const char* replacement) {
    const kiv::CharKey key = SingleCharacterKey(character);
    const std::optional<utf8::Character> value = MapValue(replacement);
    if (key != 0 && value) map.Insert(key, *value);
}

}  // namespace

CSpecialCharMgr::CSpecialCharMgr() {
    FillMaps();
    FillLookAlikeMap();
}

void CSpecialCharMgr::FillMaps() {
    kiv::AddFixedCaseAndAccentEntries(g_charMaps);
}

void CSpecialCharMgr::FillLookAlikeMap() {
    kiv::AddFixedLookAlikes(g_charMaps);
}

void CSpecialCharMgr::AddCasePair(const char* capital, const char* smallLetter) {
    const kiv::CharKey capitalKey = SingleCharacterKey(capital);
    const kiv::CharKey smallKey = SingleCharacterKey(smallLetter);
    // `ConvertCase` overwrites characters in place, so both forms need the same number of bytes.
    // U+1E9E with three bytes and U+00DF with two are refused as a pair. The key checks come first
    // and keep null away from `strlen`; they also ensure that `MapValue` has a value below.
    if (capitalKey == 0 || smallKey == 0 || std::strlen(capital) != std::strlen(smallLetter)) return;
    g_charMaps.lowerToUpper.Insert(smallKey, *MapValue(capital));
    g_charMaps.upperToLower.Insert(capitalKey, *MapValue(smallLetter));
}

void CSpecialCharMgr::AddAccentEntry(const char* character, const char* replacement) {
    AddReplacement(g_charMaps.accents, character, replacement);
}

void CSpecialCharMgr::AddLookAlikeEntry(const char* character, const char* replacement) {
    AddReplacement(g_charMaps.lookAlikes, character, replacement);
}

// A negative `n` becomes a huge limit: -1 turns into 4294967295.
int CSpecialCharMgr::Compare(const char* a, const char* b, unsigned mode, int n) const {
    return kiv::CompareTerminated(a, b, mode, static_cast<uint32_t>(n));
}

// `size` bounds the walk in bytes and `n` in characters, whichever is reached first.
char* CSpecialCharMgr::ConvertCase(bool toUpper, char* buffer, int size, unsigned n) const {
    if (!buffer || size < 1) return buffer;
    const kiv::TKIVHashMap& map = toUpper ? g_charMaps.lowerToUpper : g_charMaps.upperToLower;
    const char* const end = buffer + size;
    for (char* c = buffer; n > 0; --n) {
        const size_t length = utf8::CharLength(c, end - c);
        // Without this stop `c` would no longer advance.
        if (length == 0) break;
        if (ascii::IsAscii(*c)) {
            *c = toUpper ? ascii::ToUpper(*c) : ascii::ToLower(*c);
        } else if (const char* form = map.Lookup(kiv::MakeCharKey(c, length))) {
            // `AddCasePair` admits only forms of equal length, so the text behind the character
            // stays where it is.
            std::memcpy(c, form, length);
        }
        c += length;
    }
    return buffer;
}

// A null `source` leaves `out` untouched, without even a terminator. A `sourceLength` of 0 or less
// gives the empty string.
char* CSpecialCharMgr::AnglicizeString(char* out, int outSize, const char* source, int sourceLength,
                                       bool routeNumber) const {
    if (!source || !out || outSize < 1) return out;
    size_t written = 0;
    for (int read = 0; read < sourceLength;) {
        const auto length = static_cast<int>(utf8::CharLength(source + read, sourceLength - read));
        if (length == 0) break;
        bool replaced = false;
        const char* piece = LookupReplacement(source + read, &replaced, length, routeNumber);
        // A piece that was not replaced points into the source and has no terminator behind the
        // character, so `strlen` would run on into the following text.
        const size_t pieceLength = replaced ? std::strlen(piece) : length;
        // Keeps one byte for the terminator and never splits a piece. With `outSize` 4 and 2 bytes
        // written, a 2-byte piece no longer fits, while a 1-byte piece does.
        if (written + pieceLength >= static_cast<size_t>(outSize)) break;
        std::memmove(out + written, piece, pieceLength);
        written += pieceLength;
        read += length;
    }
    out[written] = '\0';
    return out;
}

const char* CSpecialCharMgr::CharToUpper(const char* c) const {
    return ascii::IsAscii(*c) ? AsciiToUpper(c, nullptr) : MappedForm(g_charMaps.lowerToUpper, c);
}

const char* CSpecialCharMgr::CharToLower(const char* c) const {
    return ascii::IsAscii(*c) ? AsciiToLower(c, nullptr) : MappedForm(g_charMaps.upperToLower, c);
}

const char* CSpecialCharMgr::AsciiToUpper(const char* c, bool* found) const {
    return AsciiForm(c, ascii::ToUpper(*c), found);
}

const char* CSpecialCharMgr::AsciiToLower(const char* c, bool* found) const {
    return AsciiForm(c, ascii::ToLower(*c), found);
}

// The accent map has precedence; look-alikes are asked for route numbers alone. A negative
// `length` leaves measuring the character to `MakeCharKey`.
const char* CSpecialCharMgr::LookupReplacement(const char* c, bool* found, int length,
                                               bool routeNumber) const {
    const kiv::CharKey key = length < 0 ? kiv::MakeCharKey(c) : kiv::MakeCharKey(c, length);
    const char* value = g_charMaps.accents.Lookup(key);
    if (!value && routeNumber) value = g_charMaps.lookAlikes.Lookup(key);
    return FoundOr(value, c, found);
}
