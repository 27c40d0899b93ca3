#include <array>
#include <optional>
#include <vector>

#include "kivbase/core/util_globals.h"
#include "support/seam.h"
#include "support/text.h"

namespace kiv::test {
namespace {

using namespace std::string_literals;

constexpr KivWChar kHighSurrogate = 0xD83D;

/// Too long for the pools, so that each new body shows as an allocation.
constexpr char kLongText[] = "a text of more than forty-eight units, which lives on the heap";

TEST(StringConversion, FromUtf8) {
    const struct {
        const char* bytes;
        int n;
        const KivWChar* units;
    } cases[] = {
        {nullptr, 3, KIV_W("")},        {"aé€\U0001F600", -1, KIV_W("aé€\U0001F600")},
        {"aéb", 3, KIV_W("aé")},        {"aé", 99, KIV_W("aé")},
        {"caf\xE9", -1, KIV_W("café")}, {"a\xE9xyz", 3, KIV_W("aéx")},
        {"é\xFF", -1, KIV_W("Ã©ÿ")},    {"aé", 2, KIV_W("aÃ")},
    };
    for (const auto& [bytes, n, units] : cases) EXPECT_EQ(Std(KIVwstring(bytes, n)), units);
    EXPECT_EQ(KIVwstring('\xE9'), KIV_W("é"));
}

TEST(StringConversion, FromUtf16EndsAtALoneSurrogate) {
    const KivWChar broken[] = {'a', 'b', kHighSurrogate, 'c', 0};
    EXPECT_EQ(Std(KIVustring(broken)), "ab");
    EXPECT_EQ(Std(KIVustring(broken, 9)), "ab");
    EXPECT_EQ(Std(KIVwstring(broken).uString()), "ab");
    EXPECT_EQ(Std(KIVustring(kHighSurrogate)), "");
    EXPECT_EQ(Std(KIVustring(KIV_W("aé€\U0001F600"))), "aé€\U0001F600");
    EXPECT_EQ(Std(KIVustring(KIV_W("éab"), 2)), "éa");
    EXPECT_EQ(Std(KIVustring(KIV_W("é"), 3)), "é\0\0"s);
}

TEST(StringConversion, TheLongestTextConvertsBothWays) {
    const KIVustring longest = Kiv(std::string(kKivMaxStringLength, 'a'));
    EXPECT_TRUE(longest.wString().uString() == longest);

    std::string euros;
    for (uint32_t i = 0; i < kKivMaxStringLength; ++i) euros += "€";
    KIVwstring wide(KIV_W("short"));
    EXPECT_EQ(wide.uString(), "short");
    EXPECT_FALSE(wide.assign((euros + "a").c_str()));
    EXPECT_TRUE(wide.concat(WideString(kKivMaxStringLength - 5, u'€').c_str()));
    EXPECT_EQ(wide.uString(), "") << "a twin that cannot be held is empty, not stale";
    EXPECT_TRUE(wide.assign(euros.c_str()));
    EXPECT_EQ(wide.length(), kKivMaxStringLength);
}

TEST(StringConversion, IntoACallersBuffer) {
    const struct {
        const char* bytes;
        uint32_t size;
        WideString units;
    } toWide[] = {
        {"abc", 1, KIV_W("")},   {"abc", 2, KIV_W("a")},         {"éèê", 3, KIV_W("éè")},
        {nullptr, 2, KIV_W("")}, {"a\U0001F600", 3, KIV_W("a")}, {"\xE9\xE8\xEA", 3, KIV_W("éè")},
    };
    for (const auto& [bytes, size, units] : toWide) {
        std::vector<KivWChar> out(size, '#');
        EXPECT_EQ(NarrowToWideCopy(out.data(), bytes, size), units.size());
        EXPECT_EQ(out.data(), units);
    }

    std::array<char, 4> out;
    EXPECT_EQ(WideToNarrowCopy(out.data(), KIV_W("aé"), 4), 3);
    EXPECT_STREQ(out.data(), "aé");
    EXPECT_EQ(WideToNarrowCopy(out.data(), KIV_W("abcd"), 4), 0);
    EXPECT_STREQ(out.data(), "");
    const KivWChar broken[] = {'a', kHighSurrogate, 0};
    EXPECT_EQ(WideToNarrowCopy(out.data(), broken, 4), 0);
    EXPECT_EQ(WideToNarrowCopy(nullptr, KIV_W("a"), 4) + NarrowToWideCopy(nullptr, "a", 4), 0U);
}

TEST(StringTwin, CopyingAndAskingAgainAllocateNothing) {
    KIVustring text(kLongText);
    text += "!";
    const KIVustring sharer = text;
    const KivWChar* const wide = text.wc_str();
    const KIVwstring heldTwin = text.wString();

    // With the twin's body shared, building it anew would have to allocate.
    EXPECT_EQ(CountAllocations([&] {
                  const KIVustring copy = text;
                  EXPECT_EQ(copy.c_str(), text.c_str());
                  text = text.c_str();
                  text += "";
                  EXPECT_EQ(text.wc_str(), wide);
              }),
              0U);
}

TEST(StringTwin, ThreadReadyMeLeavesNothingShared) {
    KIVustring text(kLongText);
    const KIVustring narrow = text;
    const KIVwstring wide = text.wString();
    text.ThreadReadyMe();
    EXPECT_NE(text.c_str(), narrow.c_str());
    EXPECT_NE(text.wc_str(), wide.wc_str());
    EXPECT_EQ(text.wString(), wide);
}

TEST(LiteralString, PointsAtItsLiteralWithoutAllocating) {
    KIVcustring assigned("other");
    EXPECT_EQ(CountAllocations([&] {
                  const KIVcustring literal(kLongText);
                  const KIVcustring copy(literal);
                  assigned = copy;
              }),
              0U);
    EXPECT_EQ(static_cast<const void*>(assigned.c_str()), kLongText);
    EXPECT_EQ(Std(assigned), kLongText);

    const KivWChar* const wide = assigned.wc_str();
    const KIVwstring heldTwin = assigned.wString();
    EXPECT_TRUE(assigned.wc_str() == wide);
    assigned = KIVcustring("é");
    EXPECT_EQ(assigned.wString(), KIVcwstring(KIV_W("é")));
}

TEST(LiteralString, PlainCopiesAndWrittenOnesHaveTheirOwnBody) {
    GetKIVUtilGlobals()->Setup();
    const int64_t blocks = LiveBlocks();
    {
        std::string source = kLongText;
        auto literal = std::make_optional<KIVcustring>(source.c_str());
        const KIVustring copied = *literal;
        KIVustring assigned;
        assigned = *literal;
        KIVcustring given("");
        given = source.c_str();
        KIVcustring written = *literal;
        written.to_upper().to_lower();
        const KIVcustring copyOfWritten = written;
        EXPECT_EQ(source, kLongText);

        literal.reset();
        source.assign(source.size(), '#');
        for (const KIVustring& text :
             std::initializer_list<KIVustring>{copied, assigned, given, written, copyOfWritten}) {
            EXPECT_EQ(text, kLongText);
        }
    }
    EXPECT_EQ(LiveBlocks(), blocks);
    EXPECT_TRUE(KIVcustring(nullptr).empty());
}

}  // namespace
}  // namespace kiv::test
