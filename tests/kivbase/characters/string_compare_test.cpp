/*
 * Checks the stripping of text down to letters and digits, and the comparisons that return an
 * order for texts of given length. Several comparisons can strip one or both sides first, so the
 * tests for them build on the stripping rules in the first test. Lengths are passed separately
 * from the texts, and many cases use a length that is negative, ends inside a character or stops
 * short of the terminator.
 */
#include "kivbase/text/string_compare.h"

#include <gtest/gtest.h>

#include "exact_text.h"
#include "kivbase/text/sanitize.h"
#include "kivbase/text/special_char.h"
#include "kivbase/text/wstring.h"
#include "support/text.h"

namespace kiv::test {
namespace {

using namespace std::string_literals;

TEST(Sanitize, KeepsLettersDigitsAndWholeCharactersWhileTheyFit) {
    // Output ends at the first character that does not fit: with 4 bytes, é would need a fifth
    // after ab, and z is not taken in its place. Stray bytes and embedded zeros are dropped
    // without ending the text.
    const struct {
        std::string source;
        int outSize;
        std::string kept;
    } cases[] = {
        {"A-1 Café, Inc.", 99, "A1CaféInc"},
        {"a\x80\xFFz", 99, "az"},
        {"abéz", 4, "ab"},
        {"a\xE2\x82", 99, "a\xE2\x82"},
        {"a", 1, ""},
        {"a\0b"s, 99, "ab"},
    };
    for (const auto& c : cases) {
        std::vector<char> out(c.outSize, '#');
        EXPECT_EQ(SanitizeString(out.data(), c.outSize, Unterminated(c.source).data(), c.source.size()),
                  std::ssize(c.kept));
        EXPECT_EQ(out.data(), c.kept);
    }
    // The string forms stop at 255 units, whether those are bytes or wide characters.
    EXPECT_EQ(SanitizeString(KIVustring(std::string(300, 'a').c_str())).length(), 255U);
    EXPECT_EQ(SanitizeString(KIVwstring(WideString(300, 0xE9).c_str())).length(), 255U);
    EXPECT_TRUE(SanitizeString(KIVwstring(KIV_W("A-1 é,\U0001F600"))) == KIV_W("A1é\U0001F600"));

    KivWChar wide[4] = {'#', '#', '#', '#'};
    // Three letters and the terminator fill the 4 units exactly; the zero inside the source is
    // skipped.
    EXPECT_EQ(SanitizeString(wide, 4, KIV_W("a\0b-c"), 5), 3);
    EXPECT_EQ(WideString(wide), WideString(KIV_W("abc")));
}

TEST(StringCompare, OrdersByTheCommonLengthThenByLength) {
    // Only the 2 common bytes are compared. They are equal, so the longer length, 3 against 2,
    // decides.
    EXPECT_EQ(StringCompare("abc", 3, "abd", 2), 1);
    // Bytes count as unsigned: 0xC3 sorts after z, which is 0x7A.
    EXPECT_EQ(StringCompare("é", 2, "zzz", 3), 1);
    // A zero byte ends the comparison, so x and y are not reached.
    EXPECT_EQ(StringCompare("a\0x", 3, "a\0y", 3), 0);
    EXPECT_EQ(StringCompare("ab", -1, "abc", 2), -1);
    EXPECT_EQ(StringCompare("b", 1, "a", -1), 1);
    // Subtracting these lengths would overflow, so the order has to come from comparing them.
    EXPECT_EQ(StringCompare("a", INT32_MIN, "a", INT32_MAX), -1);
    EXPECT_EQ(StringCompare(nullptr, 0, "a", 1), -1);
    EXPECT_EQ(StringCompare2("ÉCOLE", 6, "ecole", 5), 0);
    // This function still compares the letters when a length is negative: é equals E, then Z sorts
    // after A.
    EXPECT_EQ(StringCompare2("éz", -1, "EAA", 3), 1);
    EXPECT_EQ(StringCompare2("aé", 2, "a", 1), 0);
    EXPECT_EQ(StringCompareW(KIV_W("éa"), 1, KIV_W("Éb"), 2), -1);
    EXPECT_EQ(StringCompareW(KIV_W("é"), 1, KIV_W("E"), 1), 1);
    EXPECT_EQ(StringCompareW2(KIV_W("é"), 1, KIV_W("E"), 1), 0);
    // With a negative length the letters are ignored here: b sorts before a because -1 < 1.
    EXPECT_EQ(StringCompareW(KIV_W("b"), -1, KIV_W("a"), 1), -1);
    EXPECT_EQ(StringCompareW2(KIV_W("a"), 1, KIV_W("b"), -2), 1);
}

TEST(StringCompare, MalformedTextIsNotReadBeyondItsLength) {
    // The length of 3 covers é and the stray byte, so the differing last letters lie outside it.
    EXPECT_EQ(StringCompare2("é\x80y", 3, "é\x80z", 3), 0);
    EXPECT_EQ(StringCompare2(Unterminated("\x80\xE9").data(), 2, Unterminated("\x80\xE9").data(), 2), 0);
}

TEST(StringCompare, SanitisesOnlyTheChosenSidesAndTo127Units) {
    EXPECT_EQ(SpecialChar_stricmpSanitize("St. Jöhn's", "ST JOHNS"), 0);
    EXPECT_EQ(StringCompareSanitize("a-b", 3, "AB", 2, true, false), 0);
    // The side that is not stripped keeps its hyphen, which sorts before B.
    EXPECT_EQ(StringCompareSanitize("a-b", 3, "AB", 2, false, true), -1);
    EXPECT_EQ(StringCompareSanitizeW(KIV_W("EB"), 2, KIV_W("é.b."), 4, false, true), 0);
    EXPECT_EQ(StringCompareSanitizeW(KIV_W("EB"), 2, KIV_W("é.b."), 4, true, false), 1);
    EXPECT_EQ(StringCompareSanitizeW(KIV_W("é\0b"), 3, KIV_W("EB"), 2, true, false), 0);

    const std::string stem(126, 'a');
    // The differing letters stand at position 127, the last that is compared. In the next check
    // they stand at 128 and no longer count.
    EXPECT_NE(SpecialChar_stricmpSanitize((stem + "x").c_str(), (stem + "y").c_str()), 0);
    EXPECT_EQ(SpecialChar_stricmpSanitize((stem + "ax").c_str(), (stem + "ay").c_str()), 0);
}

TEST(StringCompare, TypeAheadCutsOnlyTheTypedText) {
    EXPECT_EQ(StringCompareTypeAhead("MAIN", 4, "Main Street", 11, 10, false), -1);
    EXPECT_EQ(StringCompareTypeAhead("MAIN", 4, "Main Street", 4, 10, false), 0);
    // Stripping comes before the cut, and the limit counts characters: é-tang becomes étang, then
    // éta, which equals ETA.
    EXPECT_EQ(StringCompareTypeAhead("é-tang", 7, "ETA", 3, 3, true), 0);
    // A negative limit leaves nothing of the first text, so it equals the empty one.
    EXPECT_EQ(StringCompareTypeAhead("a", 1, "", 0, -1, false), 0);
}

TEST(StringCompare, InputMatchTellsWhereItEnds) {
    // The offset is in bytes, so Mäin ends at 5, and one far past the end is allowed. A mismatch
    // gives the difference of the letters, L - N = -2. Input that is too short gives the
    // difference in length: 3 - 4 = -1, and 0 - 4 = -4 for null. Stripping removes the space from
    // Main St, and with it the end of the word.
    const struct {
        const char* input;
        int offset;
        bool sanitize;
        int result;
        bool exact;
        bool wordEnd;
    } cases[] = {
        {"Main St", 4, false, 0, false, true}, {"Mäin-Au", 5, false, 0, false, true},
        {"Mainz", 4, false, 0, false, false},  {"Mainz", 400, false, 0, false, false},
        {"main", 4, false, 0, true, true},     {"M.A.I.N.", 4, true, 0, true, true},
        {"Main St", 4, true, 0, false, false}, {"Mail St", 4, false, -2, false, false},
        {"Mai", 3, false, -1, false, false},   {nullptr, 0, false, -4, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        // The flags start out wrong, so the call must set both, even for null input.
        bool exact = !c.exact;
        bool wordEnd = !c.wordEnd;
        EXPECT_EQ(StringCompareInputMinAndExact(c.input, "MAIN", c.offset, 4, c.sanitize, exact, wordEnd),
                  c.result);
        EXPECT_EQ(exact, c.exact);
        EXPECT_EQ(wordEnd, c.wordEnd);
    }
}

}  // namespace
}  // namespace kiv::test
