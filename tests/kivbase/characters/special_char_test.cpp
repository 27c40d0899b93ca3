/*
 * Covers the character maps for case, accents and look-alike letters, and the comparisons and
 * conversions that fold text with them. Most tests reach the maps through free functions, while
 * the map tests call the process-wide manager directly. Fingerprints pin the built-in maps, and a
 * later test adds entries to the same manager, outside the fingerprinted range so that the order
 * of tests does not matter. The last test tears the globals down, in a process of its own, to see
 * what the functions do without the manager.
 */
#include "kivbase/text/special_char.h"

#include <gtest/gtest.h>

#include <functional>

#include "exact_text.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/text/index_order.h"
#include "kivbase/text/special_char_mgr.h"
#include "kivbase/text/string_compare.h"
#include "kivbase/text/text_search.h"
#include "kivbase/text/unicode.h"
#include "support/text.h"

namespace kiv::test {
namespace {

const CSpecialCharMgr& Manager() {
    return *GetKIVUtilGlobals()->GetSpecCharMgr();
}

using Fingerprint = std::pair<int, uint32_t>;

/// How many characters beyond ASCII a map changes, and the FNV-1a hash of each with its image.
Fingerprint FingerprintOf(const std::function<const char*(const char*)>& map) {
    // These are the standard 32-bit start value and, below, the prime of FNV-1a.
    Fingerprint result{0, 2166136261};
    // The loop stops before the surrogates, which are not characters and have no UTF-8 form.
    for (char32_t c = 0x80; c < 0xD800; ++c) {
        const utf8::Character character(c);
        const std::string image = map(character.text);
        // Unchanged characters stay out of the hash, so it covers just the entries that have an
        // effect.
        if (image == character.text) continue;
        ++result.first;
        // Bytes are taken as unsigned, or the hash would depend on whether char is signed on the
        // platform.
        for (const uint8_t byte : character.text + image) result.second = (result.second ^ byte) * 16777619;
    }
    return result;
}

// Stored sort orders rest on the maps, so no entry may come, go or change.
TEST(CharMaps, NeverChange) {
    // If a fingerprint differs, a map has changed. Replacing the expected number would hide that
    // existing sort orders no longer match the comparisons.
    EXPECT_EQ(FingerprintOf([](const char* c) { return Manager().CharToUpper(c); }),
              Fingerprint(157, 0x1F1BC5E1U));
    EXPECT_EQ(FingerprintOf([](const char* c) { return Manager().CharToLower(c); }),
              Fingerprint(156, 0xFC45A91FU));
    EXPECT_EQ(FingerprintOf([](const char* c) { return SpecialChar_Anglicize(c); }),
              Fingerprint(169, 0x3AF2CDF6U));
}

TEST(CharMaps, TellWhetherTheyFoundAForm) {
    bool found = false;
    EXPECT_STREQ(Manager().AsciiToUpper("qrs", &found), "Q");
    EXPECT_TRUE(found);
    // When there is no other form, the whole input comes back; a form that is found stands for the
    // first character alone, as Q does above.
    EXPECT_STREQ(Manager().AsciiToLower("qrs", &found), "qrs");
    EXPECT_FALSE(found);
    EXPECT_STREQ(Manager().CharToLower("QRS"), "q");
    EXPECT_STREQ(Manager().LookupReplacement("ßa", &found, 2, false), "ss");
    EXPECT_TRUE(found);
    // ß takes 2 bytes, so a length of 2 is the one that finds it. Other lengths give the input
    // back and must set found to false, even though it was true before.
    for (const int length : {0, 1, 3, 5}) {
        EXPECT_STREQ(Manager().LookupReplacement("ßa", &found, length, true), "ßa");
        EXPECT_FALSE(found);
    }
}

// The letters added here lie beyond the range that the fingerprints above cover.
TEST(CharMaps, TakeTheHostsEntriesButNoneThatWouldBreakThem) {
    CSpecialCharMgr& manager = *GetKIVUtilGlobals()->GetSpecCharMgr();
    // Refused are partners of another byte length (4 against 2 or 1), a text of two characters,
    // null on either side, and a character cut short.
    const char* const refusedPairs[][2] = {
        {"𐐀", "é"}, {"𐐀", "a"}, {"𐐀𐐀", "𐐨"}, {nullptr, "𐐨"}, {"𐐀", nullptr}, {"\xF0\x90\x90", "\xF0\x90\x90"},
    };
    for (const auto& [capital, smallLetter] : refusedPairs) manager.AddCasePair(capital, smallLetter);
    EXPECT_STREQ(manager.CharToLower("𐐀"), "𐐀");
    EXPECT_STREQ(manager.CharToUpper("𐐨"), "𐐨");

    manager.AddCasePair("𐐀", "𐐨");
    manager.AddCasePair("𐐁", "𐐨");  // only the new capital goes in
    // The small letter keeps the capital from the first pair, while the second capital still finds
    // its way down to it.
    EXPECT_STREQ(manager.CharToUpper("𐐨"), "𐐀");
    EXPECT_STREQ(manager.CharToLower("𐐁"), "𐐨");
    // The array is 6 bytes: 4 for the letter, 1 for b and 1 for the terminator. The capital also
    // takes 4 bytes, so the conversion can work in place.
    char text[] = "𐐨b";
    EXPECT_STREQ(manager.ConvertCase(true, text, sizeof text, CSpecialCharMgr::kAllCharacters), "𐐀B");
    EXPECT_EQ(manager.Compare("𐐨x", "𐐀X", CSpecialCharMgr::kFoldCase, CSpecialCharMgr::kAllCharacters), 0);

    // An empty replacement, one of five bytes, a null and an ASCII character to be replaced are
    // refused by both maps.
    const char* const refusedReplacements[][2] = {{"𐐂", ""}, {"𐐂", "abcde"}, {"𐐂", nullptr}, {"a", "b"}};
    for (const auto& [character, replacement] : refusedReplacements) {
        manager.AddAccentEntry(character, replacement);
        manager.AddLookAlikeEntry(character, replacement);
    }
    // ß already has a replacement, and the lookup below shows that ss stays.
    manager.AddAccentEntry("ß", "s");
    manager.AddAccentEntry("𐐀", "D");
    manager.AddLookAlikeEntry("𐐂", "B");
    bool found = false;
    EXPECT_STREQ(manager.LookupReplacement("ß", &found, -1, false), "ss");
    EXPECT_STREQ(manager.LookupReplacement("𐐀", &found, -1, false), "D");
    // A look-alike entry is found only if the last argument asks for it; otherwise the character
    // comes back unchanged.
    EXPECT_STREQ(manager.LookupReplacement("𐐂", &found, -1, false), "𐐂");
    EXPECT_FALSE(found);
    EXPECT_STREQ(manager.LookupReplacement("𐐂", &found, -1, true), "B");
    EXPECT_TRUE(found);
}

TEST(SpecialCharCompare, EachModeGivesTheDifferenceOfTheFoldedBytes) {
    // Case is folded to capitals, which can turn the order round: _ against a is 95 - 97 = -2, but
    // against A it is 95 - 65 = 30. Case goes before accents: ÿ becomes Ÿ, whose lead byte 0xC5 is
    // still there in the last column. In the accent-free columns ß acts as one small s, so against
    // ss it runs out first and gives -'s'.
    const struct {
        const char* a;
        const char* b;
        int bytes, noAccents, noCase, neither;
    } cases[] = {
        {nullptr, "", 0, 0, 0, 0},
        {"abc", "ABD", 32, 32, -1, -1},
        {"ab", "abc", -'c', -'c', -'c', -'c'},
        {"_", "a", -2, -2, '_' - 'A', '_' - 'A'},
        {"ÉCOLE", "école", -32, -32, 0, 0},
        {"é", "e", 0xC3 - 'e', 0, 0xC3 - 'E', 0},
        {"Straße", "StraSSE", 0xC3 - 'S', 32, 0xC3 - 'S', 32},
        {"ß", "ss", 0xC3 - 's', -'s', 0xC3 - 'S', 32},
        {"ÿ", "y", 0xC3 - 'y', 0, 0xC5 - 'Y', 0xC5 - 'Y'},
        {"ά", "Α", 0xAC - 0x91, 0xB1 - 0x91, 0x86 - 0x91, 0},
        {"\x80q", "\x80Q", 32, 32, 0, 0},
        {"caf\xE9", "CAF\xE9", 32, 32, 0, 0},
        {"\xC3", "é", -0xA9, 0xC3 - 'e', -0x89, 0xC3 - 'E'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.b);
        EXPECT_EQ(SpecialChar_strcmp(c.a, c.b), c.bytes);
        EXPECT_EQ(SpecialChar_strcmp2(c.a, c.b), c.noAccents);
        EXPECT_EQ(SpecialChar_stricmp(c.a, c.b), c.noCase);
        // Swapping the sides must change just the sign, as a sort needs.
        EXPECT_EQ(SpecialChar_stricmp(c.b, c.a), -c.noCase);
        EXPECT_EQ(SpecialChar_stricmp2(c.a, c.b), c.neither);
    }
}

TEST(SpecialCharCompare, CountsCharactersNotBytes) {
    EXPECT_EQ(SpecialChar_strnicmp("a", "b", 0), 0);
    EXPECT_EQ(SpecialChar_strnicmp("Settings", "SETUP", 3), 0);
    // The count of 2 covers 3 bytes, x and é. The block has no terminator, so reading past its 4
    // bytes would be noticed.
    EXPECT_EQ(SpecialChar_strnicmp(Unterminated("xéa").data(), "XÉb", 2), 0);
    EXPECT_EQ(SpecialChar_strnicmp("xéa", "XÉb", 3), -1);
    EXPECT_EQ(SpecialChar_strnicmp2("éa", "Eb", 1), 0);
    EXPECT_EQ(SpecialChar_strncmp2("éa", "eA", 2), 32);
}

TEST(SpecialCharCompare, WideTextsCompareWholeAndPastLoneSurrogates) {
    // Each text has 400 letters, or 800 bytes in UTF-8, and the next comparison differs only after
    // them. A conversion through a short buffer would miss that difference.
    const WideString lower(400, 0x0436);
    const WideString upper(400, 0x0416);
    EXPECT_EQ(SpecialChar_wcsicmp(lower.c_str(), upper.c_str()), 0);
    EXPECT_LT(SpecialChar_wcsicmp((lower + KIV_W("a")).c_str(), (upper + KIV_W("B")).c_str()), 0);
    EXPECT_EQ(SpecialChar_wcsnicmp(KIV_W("éa"), KIV_W("Éb"), 1), 0);
    EXPECT_GT(SpecialChar_wcsnicmp(KIV_W("é"), KIV_W("E"), 9), 0);
    EXPECT_EQ(SpecialChar_wcsnicmp2(KIV_W("é"), KIV_W("E"), 9), 0);
    EXPECT_LT(SpecialChar_wcsicmp(nullptr, KIV_W("a")), 0);

    EXPECT_LT(SpecialChar_wcsicmp(KIV_W("\xD83Dx"), KIV_W("\xD83DY")), 0);
    EXPECT_LT(SpecialChar_wcsicmp(KIV_W("\xDC00"), KIV_W("\xDC01")), 0);
    // Order follows the code point: the first unit of U+1F600 is 0xD83D, which is below 0xFFFD,
    // yet the character sorts after it.
    EXPECT_GT(SpecialChar_wcsicmp(KIV_W("\U0001F600"), KIV_W("\uFFFD")), 0);
    // Here the count is in units. Both characters begin with 0xD83D and differ in their second
    // unit, so a count of 1 finds them equal.
    EXPECT_EQ(SpecialChar_wcsnicmp(KIV_W("\U0001F600"), KIV_W("\U0001F601"), 1), 0);
}

TEST(SpecialCharCase, ConvertsInPlaceWithinBothLimits) {
    // The size is in bytes and n in characters: n = 2 converts é and c, which are 3 bytes. A size
    // of 2 ends inside é, so that character is left alone.
    const struct {
        std::string text;
        int size;
        unsigned n;
        const char* upper;
    } cases[] = {
        {"éclair", 99, 2, "ÉClair"},  {"σςıßÿя€z", 99, 99, "ΣΣİßŸЯ€Z"}, {"aé", 2, 99, "Aé"},
        {"a\x80z", 99, 99, "A\x80z"}, {"a\xE9", 99, 99, "A\xE9"},       {"a", 0, 1, "a"},
    };
    // The loop copies each case because the conversion writes into its text.
    for (auto c : cases) EXPECT_STREQ(SpecialChar_toupper(c.text.data(), c.size, c.n), c.upper);

    char text[] = "ΣİÉZÐ";
    EXPECT_STREQ(SpecialChar_tolower(text, sizeof text, 99), "σıézÐ");
}

TEST(SpecialCharCase, AUnitWithoutAnotherCaseComesBack) {
    EXPECT_EQ(SpecialChar_towupper(0xE9), 0xC9);
    EXPECT_EQ(SpecialChar_towlower(0x178), 0xFF);
    EXPECT_EQ(SpecialChar_towupper('q'), 'Q');
    // Zero, a bracket, ß, the euro sign, both ends of the surrogates and the highest unit must all
    // pass through unchanged.
    for (const KivWChar unit : {0x00, 0x5B, 0xDF, 0x20AC, 0xD800, 0xDFFF, 0xFFFF}) {
        EXPECT_EQ(SpecialChar_towupper(unit), unit);
        EXPECT_EQ(SpecialChar_towlower(unit), unit);
    }
}

TEST(Anglicize, ReplacesWholePiecesWhileTheyFit) {
    // A replacement goes in whole or not at all: 4 bytes hold one ss and the terminator, and a
    // second ss would need 5. A stray continuation byte ends the output, while a character cut off
    // by the end of the source is copied.
    const struct {
        std::string source;
        int outSize;
        const char* plain;
    } cases[] = {
        {"Ærøskøbing", 99, "Aroskobing"},
        {"Weißwurst", 99, "Weisswurst"},
        {"ßßß", 4, "ss"},
        {"ab\x80zz", 99, "ab"},
        {"Ά€\u041C", 99, "Α€\u041C"},
        {"a\xC3", 99, "a\xC3"},
        {"a", 1, ""},
    };
    for (const auto& c : cases) {
        std::vector<char> out(c.outSize, '#');
        EXPECT_STREQ(
            SpecialChar_Anglicize(out.data(), c.outSize, Unterminated(c.source).data(), c.source.size()),
            c.plain);
    }
    char out[32];
    // For route numbers, Cyrillic and Greek letters that look Latin are replaced as well; Б
    // resembles none and stays.
    EXPECT_STREQ(SpecialChar_AnglicizeRouteNum(out, sizeof out, "АЕΕМРаеεмр-é5Б", 99), "AEEMRaeemr-e5Б");
    EXPECT_STREQ(SpecialChar_Anglicize("ñandú"), "n");
    EXPECT_EQ(SpecialChar_Anglicize(nullptr), nullptr);
}

// The first reference followed by its release brings the teardown about. After it, comparisons
// treat letters as equal and fall back on length, so z sorts before ab because 1 < 2. ASCII case
// mapping of single units still works. The conversion to ISO 8859 has to stay last, as it empties
// the text that earlier terms read.
bool FallsBackAfterTeardown() {
    GetKIVUtilGlobals()->ObtainRef();
    GetKIVUtilGlobals()->ReleaseRef(true);
    char text[] = "abc";
    return SpecialChar_stricmp("a", "b") == 0 && SpecialChar_wcsicmp(KIV_W("a"), KIV_W("b")) == 0 &&
           StringCompare2("z", 1, "ab", 2) == -1 && ZipcodeCompare("1", 1, "2", 1, true, true) == 0 &&
           custom_strnistr(text, "z", -1) == text && SpecialChar_toupper(text, 3, 3)[0] == 'a' &&
           SpecialChar_towlower('Q') == 'q' && SpecialChar_towlower(0xC9) == 0xC9 &&
           !SpecialChar_Anglicize("é") && !ChangeSpecialChars(text, 3, "é", 2) &&
           KIVConvertToISO8859("\xE9", 1, text, 3, 1) && text[0] == '\0';
}

TEST(SpecialCharDeathTest, WithoutTheManagerNothingIsFolded) {
    // The teardown happens in the child process of the death test, so the other tests keep their
    // globals.
    EXPECT_EXIT(std::exit(FallsBackAfterTeardown() ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kiv::test
