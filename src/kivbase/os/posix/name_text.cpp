#include "kivbase/os/posix/name_text.h"

#include <bit>
#include <clocale>
#include <cwctype>

#include "kivbase/os/folder_search.h"

namespace kiv::os {
namespace {

constexpr char32_t kIllegal = 0xFFFFFFFF;
constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstOfTwoUnits = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kCharactersPerHighSurrogate = 0x400;

/// Takes the first character off a text that is not empty.
char32_t TakeCharacter(std::string_view& text) {
    constexpr char32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, kFirstOfTwoUnits};
    const auto lead = static_cast<uint8_t>(text.front());
    const size_t length = std::countl_one(lead);
    if (length == 0) {
        text.remove_prefix(1);
        return lead;
    }
    if (length == 1 || length >= std::size(kLeastOfLength) || length > text.size()) return kIllegal;
    char32_t character = lead & (0x7F >> length);
    for (const uint8_t trail : text.substr(1, length - 1)) {
        if (std::countl_one(trail) != 1) return kIllegal;
        character = character << 6 | (trail & 0x3F);
    }
    text.remove_prefix(length);
    const bool isSurrogate = character >= kFirstHighSurrogate && character <= kLastSurrogate;
    return isSurrogate || character < kLeastOfLength[length] || character > kLastCharacter ? kIllegal
                                                                                           : character;
}

/// By Unicode's table, whatever the host's locale. As on Windows, no other letter folds into ASCII.
char16_t Capital(char16_t unit) {
    constexpr char16_t kLastAscii = 0x7F;
    if (unit <= kLastAscii) return unit >= 'a' && unit <= 'z' ? unit - 'a' + 'A' : unit;
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    const wint_t capital = unicode ? towupper_l(unit, unicode) : unit;
    return capital > kLastAscii ? static_cast<char16_t>(capital) : unit;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        if (TakeCharacter(text) == kIllegal) return false;
    }
    return true;
}

FoldedName::FoldedName(std::string_view name) {
    size_t length = 0;
    const auto put = [&](char32_t unit) {
        if (length < m_units.size()) m_units[length] = Capital(static_cast<char16_t>(unit));
        ++length;
    };
    if (!IsUtf8(name)) {
        for (const uint8_t byte : name) put(byte);
        name = {};
    }
    while (!name.empty()) {
        const char32_t character = TakeCharacter(name);
        if (character < kFirstOfTwoUnits) {
            put(character);
        } else {
            put(kFirstHighSurrogate + (character - kFirstOfTwoUnits) / kCharactersPerHighSurrogate);
            put(kFirstLowSurrogate + character % kCharactersPerHighSurrogate);
        }
    }
    m_length = length <= m_units.size() ? length : 0;
}

}  // namespace kiv::os
