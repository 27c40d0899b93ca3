/*
 * Compares text, changes its case and replaces accented characters through the shared manager that
 * `SpecialChars` returns. The public functions choose a folding mode and a limit and leave the
 * work to the helpers above them. Each helper copes with a missing manager: comparisons answer 0,
 * case conversion leaves non-ASCII text as it was, and replacement answers null. UTF-16 text is
 * compared by turning differing characters into UTF-8, so both widths follow the same folding
 * rules.
 */
#include "kivbase/text/special_char.h"

#include "kivbase/text/ascii.h"
#include "kivbase/text/folding.h"
#include "kivbase/text/unicode.h"

namespace ascii = kiv::ascii;
namespace utf8 = kiv::utf8;
namespace utf16 = kiv::utf16;
using kiv::SpecialChars;

namespace {

constexpr unsigned kFoldNothing = 0;
// The largest limit that survives the cast to 32 bits in `CompareNarrow`.
constexpr size_t kAll = UINT32_MAX;

int CompareNarrow(const char* a, const char* b, unsigned mode, size_t n) {
    return SpecialChars() ? kiv::CompareTerminated(a, b, mode, static_cast<uint32_t>(n)) : 0;
}

/// Reads at most a given number of UTF-16 units as characters.
class WideReader {
public:
    // A null text reads as an empty one.
    WideReader(const KivWChar* text, size_t n) : m_text(text), m_left(text ? n : 0) {}

    /// 0 at the end. A surrogate without its partner within the limit is its own value.
    char32_t Next() {
        // At the end nothing is skipped, so further calls keep answering 0. `CompareWide` needs
        // this when one text ends before the other.
        const char32_t unit = Peek();
        if (unit == 0) return 0;
        Skip();
        // The partner is looked for within the limit too. D83D DE00 gives U+1F600, but with one
        // unit left D83D is returned alone.
        const char32_t low = utf16::IsHigh(unit) ? Peek() : 0;
        if (!utf16::IsLow(low)) return unit;
        Skip();
        return utf16::Join(unit, low);
    }

private:
    char32_t Peek() const { return m_left > 0 ? *m_text : 0; }

    void Skip() {
        ++m_text;
        --m_left;
    }

    const KivWChar* m_text;
    size_t m_left;
};

// The limit `n` counts units on each side, not characters, so a surrogate pair uses up two.
int CompareWide(const KivWChar* a, const KivWChar* b, unsigned mode, size_t n) {
    const CSpecialCharMgr* manager = SpecialChars();
    if (!manager) return 0;
    WideReader readerA(a, n);
    WideReader readerB(b, n);
    for (;;) {
        const char32_t charA = readerA.Next();
        const char32_t charB = readerB.Next();
        if (charA != charB) {
            // Equal characters never reach the manager. Differing ones may still fold to the same
            // form, and then the loop goes on with the next pair.
            const int difference =
                manager->Compare(utf8::Character(charA).text, utf8::Character(charB).text, mode, 1);
            if (difference != 0) return difference;
        } else if (charA == 0) {
            return 0;
        }
    }
}

char* ConvertCase(bool toUpper, char* text, int size, unsigned n) {
    const CSpecialCharMgr* manager = SpecialChars();
    return manager ? manager->ConvertCase(toUpper, text, size, n) : text;
}

// ASCII needs no manager. Another character goes through UTF-8, and its old encoded length serves
// for decoding because the conversion overwrites a character with a form of the same length: C3 A9
// (U+00E9) becomes C3 89 (U+00C9). A character without an entry comes back unchanged.
KivWChar ConvertUnitCase(bool toUpper, KivWChar c) {
    if (ascii::IsAscii(c)) return toUpper ? ascii::ToUpper(c) : ascii::ToLower(c);
    utf8::Character character(c);
    ConvertCase(toUpper, character.text, sizeof character.text, 1);
    return static_cast<KivWChar>(utf8::Decode(character.text, utf8::EncodedLength(c)));
}

char* Anglicize(char* out, int outSize, const char* source, int sourceLength, bool routeNumber) {
    const CSpecialCharMgr* manager = SpecialChars();
    return manager ? manager->AnglicizeString(out, outSize, source, sourceLength, routeNumber) : nullptr;
}

}  // namespace

int SpecialChar_stricmp(const char* a, const char* b) {
    return CompareNarrow(a, b, CSpecialCharMgr::kFoldCase, kAll);
}

int SpecialChar_strnicmp(const char* a, const char* b, size_t n) {
    return CompareNarrow(a, b, CSpecialCharMgr::kFoldCase, n);
}

int SpecialChar_stricmp2(const char* a, const char* b) {
    return CompareNarrow(a, b, CSpecialCharMgr::kFoldBoth, kAll);
}

int SpecialChar_strnicmp2(const char* a, const char* b, size_t n) {
    return CompareNarrow(a, b, CSpecialCharMgr::kFoldBoth, n);
}

// Folds accents but not case, so capitals and small letters still differ.
int SpecialChar_strcmp2(const char* a, const char* b) {
    return CompareNarrow(a, b, CSpecialCharMgr::kFoldAccents, kAll);
}

int SpecialChar_strncmp2(const char* a, const char* b, size_t n) {
    return CompareNarrow(a, b, CSpecialCharMgr::kFoldAccents, n);
}

int SpecialChar_strcmp(const char* a, const char* b) {
    return CompareNarrow(a, b, kFoldNothing, kAll);
}

int SpecialChar_wcsicmp(const KivWChar* a, const KivWChar* b) {
    return CompareWide(a, b, CSpecialCharMgr::kFoldCase, kAll);
}

int SpecialChar_wcsnicmp(const KivWChar* a, const KivWChar* b, size_t n) {
    return CompareWide(a, b, CSpecialCharMgr::kFoldCase, static_cast<uint32_t>(n));
}

int SpecialChar_wcsnicmp2(const KivWChar* a, const KivWChar* b, size_t n) {
    return CompareWide(a, b, CSpecialCharMgr::kFoldBoth, static_cast<uint32_t>(n));
}

char* SpecialChar_tolower(char* text, int size, unsigned n) {
    return ConvertCase(false, text, size, n);
}

char* SpecialChar_toupper(char* text, int size, unsigned n) {
    return ConvertCase(true, text, size, n);
}

KivWChar SpecialChar_towlower(KivWChar c) {
    return ConvertUnitCase(false, c);
}

KivWChar SpecialChar_towupper(KivWChar c) {
    return ConvertUnitCase(true, c);
}

char* ChangeSpecialChars(char* out, int outSize, const char* source, int sourceLength) {
    return Anglicize(out, outSize, source, sourceLength, false);
}

// Unlike `ChangeSpecialChars`, this also tries the look-alike map for characters without an accent
// entry.
char* SpecialChar_AnglicizeRouteNum(char* out, int outSize, const char* source, int sourceLength) {
    return Anglicize(out, outSize, source, sourceLength, true);
}

char* SpecialChar_Anglicize(char* out, int outSize, const char* source, int sourceLength) {
    return ChangeSpecialChars(out, outSize, source, sourceLength);
}

// The length of -1 lets the manager measure the character itself. Without a replacement the answer
// is `c`, so null means a null `c` or no manager.
const char* SpecialChar_Anglicize(const char* c) {
    const CSpecialCharMgr* manager = SpecialChars();
    return manager && c ? manager->LookupReplacement(c, nullptr, -1, false) : nullptr;
}
