#include "kivbase/text/folding.h"

#include <algorithm>

#include "kivbase/text/ascii.h"
#include "kivbase/text/char_maps.h"

namespace kiv {
namespace {

uint8_t Peek(const TextCursor& text) {
    return text.room > 0 ? static_cast<uint8_t>(*text.position) : 0;
}

/// Takes one character, or one stray byte, off a text that has not ended.
CharKey Take(TextCursor& text) {
    const size_t length = std::max<size_t>(utf8::CharLength(text.position, text.room), 1);
    const CharKey key = MakeCharKey(text.position, length);
    text.position += length;
    text.room -= length;
    return key;
}

/// The first character of what `map` gives for `key`, or the key itself.
CharKey Replace(const TKIVHashMap& map, CharKey key) {
    const char* value = map.Lookup(key);
    return value ? MakeCharKey(value) : key;
}

CharKey Fold(CharKey key, unsigned mode) {
    const bool foldCase = (mode & CSpecialCharMgr::kFoldCase) != 0;
    if (ascii::IsAscii(key)) return foldCase ? ascii::ToUpper(key) : key;
    if (foldCase) key = Replace(g_charMaps.lowerToUpper, key);
    return (mode & CSpecialCharMgr::kFoldAccents) != 0 ? Replace(g_charMaps.accents, key) : key;
}

/// The difference of the first bytes in which two unequal keys differ.
int FirstDifference(CharKey a, CharKey b) {
    while (static_cast<uint8_t>(a) == static_cast<uint8_t>(b)) {
        a >>= kKeyByteBits;
        b >>= kKeyByteBits;
    }
    return static_cast<uint8_t>(a) - static_cast<uint8_t>(b);
}

/// The compared form of each ASCII byte, once for either side. For the terminator and the bytes beyond ASCII
/// the two sides hold different values, so one test finds every reason to leave the fast loop.
struct AsciiForms {
    constexpr explicit AsciiForms(bool foldCase) {
        a.fill(UINT8_MAX);
        for (uint8_t byte = 1; byte < ascii::kLimit; ++byte)
            a[byte] = b[byte] = foldCase ? ascii::ToUpper(byte) : byte;
    }

    std::array<uint8_t, UINT8_MAX + 1> a{};
    std::array<uint8_t, UINT8_MAX + 1> b{};
};

constexpr AsciiForms kExactForms(false);
constexpr AsciiForms kCapitalForms(true);

}  // namespace

// Every settings lookup comes here, nearly always with ASCII on both sides.
int CompareTerminated(const char* a, const char* b, unsigned mode, uint32_t n) {
    if (!a) a = "";
    if (!b) b = "";
    const AsciiForms& forms = (mode & CSpecialCharMgr::kFoldCase) != 0 ? kCapitalForms : kExactForms;
    for (size_t i = 0; i < n; ++i) {
        const auto byteA = static_cast<uint8_t>(a[i]);
        const auto byteB = static_cast<uint8_t>(b[i]);
        if (forms.a[byteA] == forms.b[byteB]) [[likely]]
            continue;
        if (byteA == 0 || byteB == 0) return byteA - byteB;
        if (ascii::IsAscii(byteA | byteB)) return forms.a[byteA] - forms.b[byteB];
        return CompareFolded(TextCursor(a + i), TextCursor(b + i), mode, static_cast<uint32_t>(n - i));
    }
    return 0;
}

int CompareFolded(TextCursor a, TextCursor b, unsigned mode, uint32_t n) {
    for (; n > 0; --n) {
        if (Peek(a) == 0 || Peek(b) == 0) return Peek(a) - Peek(b);
        const CharKey formA = Fold(Take(a), mode);
        const CharKey formB = Fold(Take(b), mode);
        if (formA != formB) return FirstDifference(formA, formB);
    }
    return 0;
}

}  // namespace kiv
