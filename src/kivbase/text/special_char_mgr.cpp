#include "kivbase/text/special_char_mgr.h"

#include <cstring>

#include "kivbase/text/ascii.h"
#include "kivbase/text/char_maps.h"
#include "kivbase/text/folding.h"

namespace ascii = kiv::ascii;
namespace utf8 = kiv::utf8;
using kiv::kCharMaps;

namespace {

/// Each ASCII character as a constant string.
constexpr auto kAsciiStrings = [] {
    std::array<std::array<char, 2>, ascii::kLimit> strings{};
    for (size_t c = 0; c < strings.size(); ++c) strings[c][0] = static_cast<char>(c);
    return strings;
}();

/// `value` when there is one, else `fallback`; `*found` tells which.
const char* FoundOr(const char* value, const char* fallback, bool* found) {
    if (found) *found = value != nullptr;
    return value ? value : fallback;
}

const char* AsciiForm(const char* c, char form, bool* found) {
    return FoundOr(form != *c ? kAsciiStrings[form].data() : nullptr, c, found);
}

const char* MappedForm(const kiv::TKIVHashMap& map, const char* c) {
    return FoundOr(map.Lookup(kiv::MakeCharKey(c)), c, nullptr);
}

}  // namespace

int CSpecialCharMgr::Compare(const char* a, const char* b, unsigned mode, int n) const {
    return kiv::CompareTerminated(a, b, mode, static_cast<uint32_t>(n));
}

char* CSpecialCharMgr::ConvertCase(bool toUpper, char* buffer, int size, unsigned n) const {
    if (!buffer || size < 1) return buffer;
    const kiv::TKIVHashMap& map = toUpper ? kCharMaps.lowerToUpper : kCharMaps.upperToLower;
    const char* const end = buffer + size;
    for (char* c = buffer; n > 0; --n) {
        const size_t length = utf8::CharLength(c, end - c);
        if (length == 0) break;
        if (ascii::IsAscii(*c)) {
            *c = toUpper ? ascii::ToUpper(*c) : ascii::ToLower(*c);
        } else if (const char* form = map.Lookup(kiv::MakeCharKey(c, length))) {
            std::memcpy(c, form, length);
        }
        c += length;
    }
    return buffer;
}

char* CSpecialCharMgr::AnglicizeString(char* out, int outSize, const char* source, int sourceLength,
                                       bool routeNumber) const {
    if (!source || !out || outSize < 1) return out;
    size_t written = 0;
    for (int read = 0; read < sourceLength;) {
        const auto length = static_cast<int>(utf8::CharLength(source + read, sourceLength - read));
        if (length == 0) break;
        bool replaced = false;
        const char* piece = LookupReplacement(source + read, &replaced, length, routeNumber);
        const size_t pieceLength = replaced ? std::strlen(piece) : length;
        if (written + pieceLength >= static_cast<size_t>(outSize)) break;
        std::memmove(out + written, piece, pieceLength);
        written += pieceLength;
        read += length;
    }
    out[written] = '\0';
    return out;
}

const char* CSpecialCharMgr::CharToUpper(const char* c) const {
    return ascii::IsAscii(*c) ? AsciiToUpper(c, nullptr) : MappedForm(kCharMaps.lowerToUpper, c);
}

const char* CSpecialCharMgr::CharToLower(const char* c) const {
    return ascii::IsAscii(*c) ? AsciiToLower(c, nullptr) : MappedForm(kCharMaps.upperToLower, c);
}

const char* CSpecialCharMgr::AsciiToUpper(const char* c, bool* found) const {
    return AsciiForm(c, ascii::ToUpper(*c), found);
}

const char* CSpecialCharMgr::AsciiToLower(const char* c, bool* found) const {
    return AsciiForm(c, ascii::ToLower(*c), found);
}

const char* CSpecialCharMgr::LookupReplacement(const char* c, bool* found, int length,
                                               bool routeNumber) const {
    const kiv::CharKey key = length < 0 ? kiv::MakeCharKey(c) : kiv::MakeCharKey(c, length);
    const char* value = kCharMaps.accents.Lookup(key);
    if (!value && routeNumber) value = kCharMaps.lookAlikes.Lookup(key);
    return FoundOr(value, c, found);
}
