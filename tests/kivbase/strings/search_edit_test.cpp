#include "support/text.h"

namespace kiv::test {
namespace {

/// Runs each case on both widths. The cases are written in UTF-8.
template <class String>
class StringOfEitherWidth : public testing::Test {
protected:
    struct Text : String {
        Text(const char* utf8) : String(utf8) {}
        const typename String::Unit* operator*() const { return this->view().data(); }
    };
};

using Strings = testing::Types<KIVustring, KIVwstring>;
TYPED_TEST_SUITE(StringOfEitherWidth, Strings, );

TYPED_TEST(StringOfEitherWidth, Searches) {
    using S = typename TestFixture::Text;
    const S text("abcabc");
    const std::pair<int, int> cases[] = {
        {text.find(*S("b"), 2), 4},
        {text.find(*S("B"), 0), -1},
        {text.findi(*S("B"), 2), 4},
        {text.find(*S(""), 3), 3},
        {text.find(*S(""), 6), -1},
        {S("aÉb").findi(*S("éB")), 1},
        {text.rfind(*S("bc")), 4},
        {text.rfind(*S("AB"), true), 3},
        {text.rfind(*S("abcabcd"), true), -1},
        {text.rfind(*S("")), 5},
        {S("").rfind(*S("")), -1},
        {S("éa").rfind(*S("É"), true), 0},
        {text.find_first_of('c', 3), 5},
        {text.find_first_of('\0'), -1},
        {text.find_first_of(*S("cb"), 3), 4},
        {text.find_first_of(*S("a"), 7), -1},
        {text.find_last_of(*S("ab")), 4},
        {text.find_first_not_of(*S("ab")), 2},
        {text.find_first_not_of(*S("")), 0},
        {text.find_last_not_of(*S("bc")), 3},
        {text.find_last_not_of(*S("abc")), -1},
        {S("").num_lines(), 1},
        {S("a\n\r\n").num_lines(), 3},
    };
    for (const auto& c : cases) EXPECT_EQ(c.first, c.second) << "case " << &c - cases;

    const std::string haystack = std::string(3000, 'a') + "B";
    EXPECT_EQ(S(haystack.c_str()).findi(*S(haystack.c_str() + 1000)), 1000);
}

TYPED_TEST(StringOfEitherWidth, TestsOfTheText) {
    using S = typename TestFixture::Text;
    const S abc("abc");
    const bool holds[] = {
        abc.starts_with(S("ab")),
        !abc.starts_with(S("AB")),
        abc.starts_with(S("ABx"), true, 2),
        !abc.starts_with(S("ab"), false, 3),
        !abc.starts_with(S("ab"), false, 0),
        !abc.starts_with(S("")),
        !abc.starts_with(S("abcd")),
        S("Über").starts_with(S("üB"), true),
        abc.ends_with(S("BC")),
        abc.ends_with(S("")),
        !abc.ends_with(S("ab")),
        !abc.ends_with(S("xabc")),
        abc.IsAscii7() && S("").IsAscii7() && !S("é").IsAscii7() && !S("\x7F").IsAscii7(),
        S("-12").IsNumeric() && !S("+").IsNumeric() && !S("1.5").IsNumeric() && !S("").IsNumeric(),
        S("0x1F").IsHex() && abc.IsHex() && !S("0x").IsHex() && !S("0X1").IsHex() && !S("").IsHex() &&
            !S("1F").resize(0).IsHex(),
        !S("\u0131").IsNumeric() && !S("\u0141").IsHex(),
        S("é").IsLatin1() && S("").IsLatin1() && !S("é€").IsLatin1(),
    };
    for (const bool& c : holds) EXPECT_TRUE(c) << "case " << &c - holds;
}

TYPED_TEST(StringOfEitherWidth, CutsAndRecases) {
    using S = typename TestFixture::Text;
    const std::pair<TypeParam, S> cases[] = {
        {S(" \tab c\r\n").strip(), "ab c"},
        {S("  ").strip(), ""},
        {S("hello").substr(1, 3), "ell"},
        {S("hello").substr(9, 1), ""},
        {S("hello").substr(-1, 1), ""},
        {S("hello").substr_self(2), "llo"},
        {S("hello").substr_self(5), ""},
        {S("hello").substr_self(3, 5).substr_self(0, 6).substr_self(-1).substr_self(1, INT32_MAX), "hello"},
        {S("über").common_starting_substring(S("übel")), "übe"},
        {S("aé").common_starting_substring(S("aè")), "a"},
        {S("abc").common_starting_substring_self(S("ab")), "ab"},
        {S("élan").to_upper_ret(), "ÉLAN"},
        {S("ÉLAN").to_lower_ret(), "élan"},
        {S("a").to_upper().append('b').to_upper(), "AB"},
        {S("hELLO  éLAN\tx-y").cap_all_words_ret(), "Hello  Élan\tx-y"},
        {S("hello").insert(7, S("x")), "hello  x"},
        {S("hello").insert(0, S("ab"), 1).insert(-1, S("x")), "ahello"},
        {S("maps").appendSlash_ret().appendSlash(), "maps\\"},
        {S("dir/").appendSlash(), "dir/"},
        {S("").appendSlash(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.first, c.second) << "case " << &c - cases;
}

TYPED_TEST(StringOfEitherWidth, EditsTellWhetherTheyWereMade) {
    using S = typename TestFixture::Text;
    S text("hello");
    EXPECT_FALSE(text.replace(5, 'x') || text.replace(-1, 'x') || text.deleteAt(5) || text.deleteAt(-1));
    EXPECT_FALSE(text.replace(-1, 1, *S("x")) || text.replace(6, 1, *S("x")));
    EXPECT_FALSE(text.replacechar(*S("L"), *S("x")) || text.replacechar(*S("h"), *S("x"), 1));
    EXPECT_TRUE(text.replaceallchar(*S("l"), *S("x"), 0) && text.replaceallchar(*S("z"), *S("x"), 9));
    EXPECT_EQ(text, S("hello"));

    EXPECT_TRUE(text.replaceallchar(*S("l"), *S("ll"), 10));
    EXPECT_EQ(text, S("hellllo"));
    EXPECT_TRUE(text.replace(1, -1, *S("EY")));
    EXPECT_EQ(text, S("hEY"));
    EXPECT_TRUE(text.deleteAt(0) && text.deleteLast());
    EXPECT_FALSE(text.deleteLast()) << "the only unit stays";
    EXPECT_EQ(text, S("E"));
}

TYPED_TEST(StringOfEitherWidth, OnlyAHundredSlashesAreTurned) {
    using S = typename TestFixture::Text;
    const S slashes(("a" + std::string(101, '/')).c_str());
    TypeParam path = slashes;
    path.makeFileSlashOSCompatible();
    EXPECT_EQ(path, S(("a" + std::string(100, '\\') + "/").c_str()));
    EXPECT_EQ(slashes[1], '/');
}

TEST(Utf8String, ACharacterCutShortEndsAtTheTerminator) {
    // The texts fill their heap bodies, so that a step over the terminator leaves the block.
    const std::string filler(55, 'a');
    const KIVustring cut = Kiv(filler + "\xF0");
    EXPECT_EQ(Std(cut.cap_all_words_ret()), "A" + filler.substr(1) + "\xF0");
    EXPECT_EQ(Std(cut.common_starting_substring(Kiv(filler + "\U0001F600"))), filler);
    EXPECT_EQ(cut.rfind("\xF0", true), 55);
    EXPECT_EQ(cut.rfind("\xE9", true), -1);

    EXPECT_EQ(KIVustring("A\x80Z").cap_all_words(), "A\x80z");
    EXPECT_EQ(KIVustring("a\x80x").common_starting_substring("a\x80y"), "a");
}

}  // namespace
}  // namespace kiv::test
