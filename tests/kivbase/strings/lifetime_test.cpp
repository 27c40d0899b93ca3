/// Strings when memory runs out, on many threads, and around the library's teardown.
#include <thread>
#include <vector>

#include "kivbase/core/util_globals.h"
#include "support/producer.h"
#include "support/seam.h"
#include "support/text.h"

namespace kiv::test {
namespace {

class StringsWithoutMemory : public testing::Test {
    /// When the host shows the fatal message itself, a failed allocation returns to its caller.
    ScopedProducer m_producer;
};

TEST_F(StringsWithoutMemory, AnEditIsMadeWholeOrNotAtAll) {
    std::string pattern;
    while (pattern.size() < 2000) pattern += " ab/é";
    const KIVustring start = Kiv(pattern);
    const KIVwstring wide = Kiv(pattern + "wide");

    const std::function<void(KIVustring&)> edits[] = {
        [](auto& s) { s += s; },
        [](auto& s) { s = s.c_str() + 1; },
        [&](auto& s) { s = wide; },
        [](auto& s) { s.insert(3000, s); },
        [](auto& s) { s.replacechar("AB", "x", 0, true); },
        [](auto& s) { s.replaceallchar("AB", "xyz", 300, true); },
        [](auto& s) { s.deleteAt(0); },
        [](auto& s) { s.strip_self(); },
        [](auto& s) { s.resize(100); },
        [](auto& s) { s.to_upper(); },
        [](auto& s) { s.cap_all_words(); },
        [](auto& s) { s.makeFileSlashOSCompatible(); },
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(&edit - edits);
        KIVustring edited = start;
        edit(edited);
        ASSERT_FALSE(edited == start);

        KIVustring text = start;
        text.wString();
        FailEachInTurn(
            Resource::Allocation, Failure::ForGood, [&] { edit(text); },
            [&](bool struck) {
                EXPECT_TRUE(text == (struck ? start : edited));
                EXPECT_TRUE(text.wString() == KIVwstring(text));
                EXPECT_TRUE(Std(start) == pattern);
                text = start;
            });
    }
}

TEST_F(StringsWithoutMemory, ATwinOrAFormattedTextIsWholeOrEmpty) {
    const KIVustring longText = Kiv(std::string(2000, 'a'));
    KIVustring text("stale");
    text.wString();
    text += longText;

    uint32_t length = 0;
    FailEachInTurn(
        Resource::Allocation, Failure::ForGood, [&] { length = text.wString().length(); },
        [&](bool struck) { EXPECT_EQ(length, struck ? 0U : 2005U); });
    FailEachInTurn(
        Resource::Allocation, Failure::ForGood,
        [&] { length = KIVustring::printf("<%a|%a>", &longText, &longText).length(); },
        [&](bool struck) { EXPECT_EQ(length, struck ? 0U : 4003U); });
}

TEST(StringThreads, ShareThePoolsTheEmptyStringAndLiterals) {
    const KIVcustring literal("literal");
    const KIVustring empty;
    KIVustring handed("handed");
    const KIVwstring twin = handed.wString();

    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
        auto own = std::make_shared<KIVustring>(handed);
        own->ThreadReadyMe();
        threads.emplace_back([&, own] {
            for (int n = 0; n < 2000; ++n) {
                const KIVcustring copy(literal);
                KIVustring text = *own + copy + KIVustring::itoa(n) + empty.wString().uString();
                ASSERT_EQ(Std(text.to_upper()), "HANDEDLITERAL" + std::to_string(n));
                ASSERT_EQ(text.wString().length() + copy.wString().length(), text.length() + 7);
            }
        });
    }
}

void UseStringsAroundATeardown() {
    const auto require = [](bool holds) {
        if (!holds) std::abort();
    };
    KIVUtilGlobals& globals = *GetKIVUtilGlobals();
    static KIVustring hostsStatic("Early");
    hostsStatic.wString();

    globals.ObtainRef();
    require(GetStringAllocator() != nullptr);
    const Owned<KIVustring> pooled(new KIVustring("é"));
    globals.ReleaseRef(true);

    require(GetStringAllocator() == nullptr);
    hostsStatic += KIVustring::printf(" %X ", 255) + *pooled;
    require(hostsStatic.wString() == KIV_W("Early FF é"));
    hostsStatic.to_lower();

    globals.ObtainRef();
    require(hostsStatic.to_lower() == "early ff é");
    std::exit(0);
}

TEST(StringLifetimeDeathTest, StringsOutliveATeardownAndANewSetUp) {
    EXPECT_EXIT(UseStringsAroundATeardown(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kiv::test
