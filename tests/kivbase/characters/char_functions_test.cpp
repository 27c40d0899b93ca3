/*
 * Checks the character classes, the case-insensitive searches, the index computed from a text's
 * first characters, and the comparison of postal codes. The functions are called directly and
 * share no state, so the tests are mostly tables of borders. Where a length is passed, the text
 * often comes from Unterminated, so that the length alone has to end it.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "exact_text.h"
#include "kivbase/text/char_class.h"
#include "kivbase/text/index_order.h"
#include "kivbase/text/text_search.h"

namespace kiv::test {
namespace {

TEST(CharClass, AgreesWithTheCLocale) {
    const std::pair<int (*)(unsigned char), int (*)(int)> classes[] = {
        {custom_isdigit, isdigit}, {custom_isxdigit, isxdigit}, {custom_isalpha, isalpha},
        {custom_isalnum, isalnum}, {custom_isupper, isupper},   {custom_islower, islower},
        {custom_isspace, isspace},
    };
    for (int c = 0; c < 256; ++c) {
        for (const auto& [ours, standard] : classes) EXPECT_EQ(ours(c) != 0, c < 128 && standard(c)) << c;
        // In base 36, strtol reads 0 to 9 as themselves and letters of either case as 10 to 35,
        // which gives the expected value.
        const char digit[] = {static_cast<char>(c), '\0'};
        EXPECT_EQ(custom_wctoint(c), custom_isalnum(c) ? std::strtol(digit, nullptr, 36) : -1) << c;
    }
    // The low byte of 0x141 is the letter A, so cutting the argument to a byte would give 10.
    EXPECT_EQ(custom_wctoint(0x141), -1);
}

TEST(TextSearch, StristrFoldsAsciiOnly) {
    char text[] = "Hello WoWorld é";
    // The attempt at offset 6 matches "Wo" and fails on the second W; the search must take that W
    // up again at 8.
    EXPECT_EQ(custom_stristr(text, "WORLD"), text + 8);
    for (const char* absent : {"É", "é!", "", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(custom_stristr(text, absent), nullptr);
    }
}

TEST(TextSearch, StrnistrMatchesOnlyWithinTheLimit) {
    const char* text = "abécd";
    EXPECT_EQ(custom_strnistr(text, "CD", -1), text + 4);
    // Unlike custom_stristr, this search folds É to é. The match takes bytes 2 and 3, so a limit
    // of 4 admits it and 3 cuts it in half.
    EXPECT_EQ(custom_strnistr(text, "É", 4), text + 2);
    EXPECT_EQ(custom_strnistr(text, "É", 3), nullptr);
    EXPECT_EQ(custom_strnistr(text, "e", 99), nullptr);
    EXPECT_EQ(custom_strnistr(text, "a", -2), nullptr);
    EXPECT_EQ(custom_strnistr(text, "", 0), text);
    EXPECT_EQ(custom_strnistr(Unterminated("a\xE9").data(), "z", 2), nullptr);
}

// The numbers lie in rows of 70 per first character: "99" is 9 * 70 + 2 + 9 = 641, and "zZ" is 702
// + 25 * 70 + 37 = 2489. Upper and lower case share a cell, also for 0xC0 and 0xE0.
TEST(CalcIndex, GivesTheStoredNumbersAtEveryBorder) {
    const std::pair<const char*, int> cases[] = {
        {nullptr, 0},      {"0", 0},        {"/A", 0},       {"0/", 1},          {"00", 2},
        {"99", 641},       {":A", 701},     {"`\xFF", 701},  {"A!", 702},        {"AB", 715},
        {"ab", 715},       {"A@", 713},     {"A[", 713},     {"zZ", 2489},       {"A{", 740},
        {"A\xDF", 740},    {"A\xC0", 741},  {"A\xFE", 771},  {"{A", 702},        {"\xBFz", 702},
        {"\xDF\xFF", 702}, {"\xC0 ", 2523}, {"\xE0 ", 2523}, {"\xDE\xDE", 4692}, {"\xFE ", 4623},
        {"\xFF ", 4491},   {"0\xFF", 4491},
    };
    for (const auto& [text, index] : cases) EXPECT_EQ(CalcIndex(text), index) << testing::PrintToString(text);
}

// As a prefix, b need only match the start of a: "1234" equals "123" that way but is greater as a
// whole. Without UTF-8, spaces and case are ignored, a hyphen counts, and nothing after the 11th
// character matters. With UTF-8, hyphens and accents are ignored too.
TEST(ZipcodeCompare, OrdersCodesAndPrefixes) {
    // Behind 62 characters a one-byte x still counts, but a two-byte é and what follows it do not.
    const std::string stem(62, '1');
    const struct {
        std::string a, b;
        bool utf8;
        int asPrefix, whole;
    } cases[] = {
        {"ab 12", "AB12 ", false, 0, 0},
        {"123", "1234", false, -1, -1},
        {"1234", "123", false, 0, 1},
        {"1\xE9", "1", false, 0, -1},
        {"\xE9", "A", false, -1, -1},
        {"1-2", "12", false, -1, -1},
        {"0123456789ax", "0123456789ay", false, 0, 0},
        {"0123456789b", "0123456789a", false, 1, 1},
        {"K1A-0B1", "k1a 0b1", true, 0, 0},
        {"É1", "e1", true, 0, 0},
        {"é12", "E1", true, 0, 1},
        {"1", "12", true, -1, -1},
        {"2", "19", true, 1, 1},
        {"1\xE9", "", true, 0, 1},
        {stem + "éx", stem, true, 0, 0},
        {stem + "x", stem, true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        const auto a = Unterminated(c.a);
        const auto b = Unterminated(c.b);
        EXPECT_EQ(ZipcodeCompare(a.data(), a.size(), b.data(), b.size(), c.utf8, false), c.asPrefix);
        EXPECT_EQ(ZipcodeCompare(a.data(), a.size(), b.data(), b.size(), c.utf8, true), c.whole);
    }
    EXPECT_EQ(ZipcodeCompare(nullptr, 5, "1", -1, false, true), 0);
}

}  // namespace
}  // namespace kiv::test
