#include <functional>

#include "kivbase/text/string_hash.h"
#include "support/text.h"

namespace kiv::test {
namespace {

using namespace std::string_literals;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(StringValue, ACountBeyondTheTextPadsWithZeros) {
    EXPECT_EQ(Std(KIVustring("hello", 3)), "hel");
    EXPECT_EQ(Std(KIVustring("hi", 5)), "hi\0\0\0"s);
    EXPECT_EQ(Std(KIVustring("", 5)), "");
    EXPECT_EQ(Std(KIVustring("a").append("b", 3).append('\0').append('c')), "ab\0\0\0c"s);
    EXPECT_EQ(Std(KIVustring("hello").substr(3, 4)), "lo\0\0"s);
    EXPECT_EQ(Std(KIVustring("hello").resize(2).resize(4)), "he\0\0"s);
    EXPECT_EQ(Std(KIVustring("ad").insert(1, "b", 2)), "ab\0d"s);
}

TEST(StringValue, NullAndEmptyTextsAreHarmless) {
    const char* const null = nullptr;
    KIVustring text(null);
    EXPECT_STREQ(text.c_str(), "");
    EXPECT_EQ(text.c_str(true), nullptr);
    EXPECT_EQ(text.wc_str(true), nullptr);
    EXPECT_TRUE(text == null && text == "" && text == KIVustring('\0'));

    text = "abc";
    EXPECT_FALSE(text.concat(null));
    EXPECT_FALSE(text.replace(0, 1, null));
    EXPECT_FALSE(text.replacechar(null, "x") || text.replacechar("a", null) || text.replacechar("", ""));
    EXPECT_FALSE(text.replaceallchar(null, "x", 1) || text.replaceallchar("a", null, 1));
    EXPECT_FALSE(text.starts_with(null));
    EXPECT_EQ(text.insert(1, null), "abc");
    for (const int found :
         {text.find(null), text.rfind(null), text.find_first_of(null), text.find_last_of(null),
          text.find_first_not_of(null), text.find_last_not_of(null)}) {
        EXPECT_EQ(found, -1);
    }
    EXPECT_EQ(null + text + null, "abc");
    EXPECT_TRUE((text = null).empty());
}

TEST(StringValue, AnIndexOutsideTheTextGivesZero) {
    const KIVustring text("abc");
    EXPECT_EQ((std::string{text[-1], text[0], text[2], text[3], text[4], KIVustring()[0]}), "\0ac\0\0\0"s);
    EXPECT_TRUE(text.IsValid(2) && !text.IsValid(3) && !text.IsValid(-1));
    EXPECT_EQ(text[3], *&KIVustring::m_NULL);
}

TEST(StringValue, Compares) {
    const struct {
        const char *a, *b;
        bool ignoreCase;
        int n, sign;
    } cases[] = {
        {"", "", false, -1, 0},       {"", "a", false, 0, -1},      {"a", "", true, 0, 1},
        {"abc", "ABC", true, -1, 0},  {"abc", "ABC", false, -1, 1}, {"abc", "abd", false, 2, 0},
        {"abc", "abd", false, 3, -1}, {"ab", "abc", false, 9, -1},  {"é", "z", false, -1, 1},
        {"Éa", "éb", true, 1, 0},     {"Éa", "éb", true, 2, -1},
    };
    for (const auto& [a, b, ignoreCase, n, sign] : cases) {
        SCOPED_TRACE(a + " against "s + b);
        EXPECT_EQ(Sign(KIVustring(a).compare(b, ignoreCase, n)), sign);
        EXPECT_EQ(Sign(KIVustring(a).compare(KIVustring(b), ignoreCase, n)), sign);
        EXPECT_EQ(Sign(KIVwstring(a).compare(KIVwstring(b), ignoreCase, n)), sign);
    }

    EXPECT_TRUE(KIVustring("B") < "a" && KIVustring("é") > "z" && KIVustring() < "a");
    EXPECT_FALSE(KIVustring() < "" || KIVustring() > "" || KIVustring("a") < nullptr);
    EXPECT_TRUE(KIVwstring(KIV_W("\uFFFD")) > KIVwstring(KIV_W("a")));

    const KIVustring padded("hi", 5);
    EXPECT_TRUE(padded == "hi" && padded != KIVustring("hi"));
    const KIVustring zeros = KIVustring().resize(2);
    EXPECT_EQ(zeros.compare(zeros), 0);
}

TEST(StringValue, HashesAreFixed) {
    EXPECT_EQ(KIVustring("abc").HashValue(), 0x63636262U);
    EXPECT_EQ(KIVustring("a").HashValue(), 0x00616160U);
    EXPECT_EQ(KIVustring("é").HashValue(), 0x56A93CC1U);
    EXPECT_EQ(KIVwstring(KIV_W("\u8001z")).HashValue(), 0x7AFA8103U);
    EXPECT_EQ(KIVustring().HashValue(), 0U);
    EXPECT_EQ(StrHashValue<char>(nullptr, 3), 0U);
}

TEST(StringValue, NoEditPassesTheLimit) {
    const std::string full = "/" + std::string(kKivMaxStringLength - 1, 'a');
    const std::string tooLong = full + "b";
    const WideString wideTooLong(kKivMaxStringLength / 2 + 1, u'é');
    const std::function<bool(KIVustring&)> refused[] = {
        [](auto& s) { return !s.concat("b"); },
        [](auto& s) { return !s.concat("b", INT32_MAX); },
        [&](auto& s) { return !s.assign(tooLong.c_str()); },
        [&](auto& s) { return !s.assign(wideTooLong.c_str()); },
        [](auto& s) { return !s.assign(KIV_W("b"), INT32_MAX); },
        [](auto& s) { return !s.replace(kKivMaxStringLength - 1, -1, "bc"); },
        [](auto& s) { return !s.replacechar("/", "bc"); },
        [](auto& s) { return !s.replaceallchar("", "b", INT32_MAX); },
        [&](auto& s) { return Std(s += s) == full; },
        [&](auto& s) { return Std(s.insert(1, "b").insert(INT32_MAX, "b").appendSlash()) == full; },
        [&](auto& s) { return Std(s.resize(kKivMaxStringLength + 1).resize(UINT32_MAX)) == full; },
    };
    for (const auto& edit : refused) {
        SCOPED_TRACE(&edit - refused);
        KIVustring text(full.c_str());
        EXPECT_TRUE(edit(text));
        EXPECT_TRUE(Std(text) == full);
    }

    // The first replacements would fit, and so would the blanks.
    KIVustring nearlyFull(full.c_str() + 2);
    EXPECT_FALSE(nearlyFull.replaceallchar("a", "bb", 3));
    nearlyFull.insert(kKivMaxStringLength, "b");
    EXPECT_TRUE(Std(nearlyFull) == full.substr(2));
    EXPECT_TRUE(nearlyFull.replaceallchar("a", "bb", 2));
    EXPECT_EQ(nearlyFull.length(), kKivMaxStringLength);
}

}  // namespace
}  // namespace kiv::test
