/*
 * Checks how names get readable casing and how text is appended to a fixed buffer with ß spelt
 * out. The casing tests compare the result for a whole name with a table. The append test prepares
 * a buffer that already holds text, passes FilterString a source without a terminator, and then
 * looks at the returned count, the bytes and the new terminator.
 */
#include "kivbase/text/name_casing.h"

#include <gtest/gtest.h>

#include "exact_text.h"
#include "kivbase/text/ustring.h"

namespace kiv::test {
namespace {

using namespace std::string_literals;

TEST(FixNameCasing, AppliesTheFirstRuleThatFitsEachWord) {
    // The result can depend on the casing that comes in: MCDONALD becomes McDonald, yet mcdonald
    // stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"BAY OF ISLANDS And MAIN ST", "Bay of Islands and Main St"},
        {"ON THE LAKE ONTARIO On", "ON The Lake Ontario On"},
        {"us 1 at&t Ymca xix VIII", "US 1 AT&T YMCA XIX Viii"},
        {"main STREET mAIN", "main Street main"},
        {"O'NEIL D'ARCY l'eau O'", "O'Neil d'Arcy L'Eau O'"},
        {"MCDONALD Mcadoo mcdonald MC MC-A", "McDonald McAdoo mcdonald Mc Mc-A"},
        {"(usaf) (NORTH) (USAF \"ELM\" (A) 'TIS", "(USAF) (North) (Usaf \"Elm\" (A) 'tis"},
        {"5TH 1ST 42ND A1B #1A #MAIN @USAF #A-BC", "5th 1ST 42ND A1B #1a #Main @Usaf #A-Bc"},
        {"WILKES-BARRE/SCRANTON A&P X(YZ)", "Wilkes-Barre/Scranton A&P X(Yz)"},
        {"MÜNCHEN ÉCOLE", "MÜnchen École"},
    };
    for (const auto& [name, shown] : cases) EXPECT_STREQ(FixNameCasing(name).c_str(), shown);
}

TEST(FixNameCasing, KeepsWordsApartWithinItsLimits) {
    // Ten words are kept, and a word is cut to 127 characters: of 200 letters A, one capital and
    // 126 small ones remain.
    const std::pair<std::string, std::string> cases[] = {
        {" MAIN  ST ", "Main  St"},
        {"MAIN \t\r\nST", "Main St"},
        {" \t", ""},
        {"1 2 3 4 5 6 7 8 9 10 11", "1 2 3 4 5 6 7 8 9 10"},
        {std::string(200, 'A') + " RD", "A" + std::string(126, 'a') + " Rd"},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(FixNameCasing(name.c_str()).c_str(), shown);
}

TEST(FilterString, AppendsWithinTheRoomThatIsLeft) {
    // The two letters for ß may be split: 6 bytes hold Stras and the terminator, so the second s
    // is dropped.
    const struct {
        std::string before;
        int outSize;
        std::string source;
        std::string after;
    } cases[] = {
        {"", 16, "Straße", "Strasse"}, {"", 6, "Straße", "Stras"}, {"abc", 6, "ßßß", "abcss"},
        {"abc", 4, "x", "abc"},        {"", 9, "é\xC3", "é\xC3"},  {"", 9, "a\0ß"s, "a\0ss"s},
    };
    for (const auto& c : cases) {
        // The filling makes a terminator that was not written after the appended text show up.
        std::vector<char> out(c.outSize, '#');
        c.before.copy(out.data(), c.outSize);
        out[c.before.size()] = '\0';
        const int appended =
            FilterString(out.data(), c.outSize, Unterminated(c.source).data(), c.source.size());
        EXPECT_EQ(appended, std::ssize(c.after) - std::ssize(c.before));
        // The length is given explicitly because one of the sources holds a zero byte.
        EXPECT_EQ(std::string(out.data(), c.before.size() + appended), c.after);
        EXPECT_EQ(out[c.before.size() + appended], '\0');
    }
    // Without a terminator in its 4 bytes the buffer has no end to append at, so nothing is added.
    EXPECT_EQ(FilterString(Unterminated("full").data(), 4, "x", 1), 0);
    EXPECT_EQ(FilterString(nullptr, 4, "x", 1), 0);
}

}  // namespace
}  // namespace kiv::test
