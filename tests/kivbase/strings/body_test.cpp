#include <vector>

#include "kivbase/core/heap.h"
#include "support/seam.h"
#include "support/text.h"

namespace kiv::test {
namespace {

using Body = StringGuts<char>;

std::string_view TextOf(const Body* body) {
    return {body->Text(), body->Length()};
}

TEST(StringBody, CapacityIsRoundedUpAndLimited) {
    for (const auto& [units, capacity] : {std::pair{1U, 8U}, {48U, 48U}, {49U, 56U}, {65528U, 65528U}}) {
        Body* body = Body::re_alloc(nullptr, units);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->Capacity(), capacity);
        EXPECT_EQ(std::string_view(body->Text(), capacity + 1), std::string(capacity + 1, '\0'));
        EXPECT_EQ(Body::re_alloc(body, 0), body) << "a body held alone never shrinks";
        EXPECT_EQ(Body::re_alloc(body, 65529), nullptr);
        EXPECT_EQ(Body::re_alloc(body, UINT32_MAX), nullptr);
        body->release();
    }
}

TEST(StringBody, TheEmptyBodyIsSharedAndNeverCounted) {
    Body* empty = Body::re_alloc(nullptr, 0);
    EXPECT_EQ(Body::re_alloc(nullptr, 0), empty);
    EXPECT_EQ(empty->share(), empty);
    EXPECT_EQ(empty->takeback(), empty);
    empty->release();
    EXPECT_EQ(empty->Holders(), 1U);
    EXPECT_STREQ(empty->Text(), "");
}

TEST(StringBody, ASharedOrConstantBodyIsCopiedForAWriter) {
    ConstStringGuts<char> literal("twenty units of text");
    EXPECT_EQ(literal.share(), &literal);
    Body* body = literal.takeback();
    ASSERT_NE(body, &literal);
    EXPECT_EQ(body->Capacity(), 24U);
    EXPECT_EQ(body->takeback(), body);

    Body* cut = Body::re_alloc(body->share(), 5);
    EXPECT_STREQ(cut->Text(), "twenty u");
    EXPECT_EQ(cut->Length(), 8U);
    EXPECT_EQ(TextOf(body), "twenty units of text");
    EXPECT_EQ(body->Holders(), 1U);
    cut->release();
    body->release();
}

TEST(StringBody, TheHolderAfterThe255thGetsACopy) {
    const std::string text(100, 'x');
    const KIVustring first(text.c_str());
    const int64_t blocks = LiveBlocks();
    {
        const std::vector<KIVustring> copies(254, first);
        EXPECT_EQ(copies.back().c_str(), first.c_str());
        const KIVustring oneMore(first);
        EXPECT_NE(oneMore.c_str(), first.c_str());
        EXPECT_EQ(Std(oneMore), text);
    }
    EXPECT_EQ(LiveBlocks(), blocks);
    EXPECT_EQ(Std(first), text);
}

TEST(StringBody, ShortTextsAndStringObjectsComeFromPools) {
    const std::string longest(48, 'x');
    const auto makeStrings = [&] {
        for (int length = 0; length <= 48; ++length) {
            const Owned<KIVustring> text(new KIVustring(longest.c_str(), length));
            EXPECT_EQ(text->wString().length(), static_cast<uint32_t>(length));
        }
    };
    makeStrings();
    EXPECT_EQ(CountAllocations(makeStrings), 0U);
}

TEST(StringBody, ALargerDerivedObjectDoesNotOverrunThePool) {
    struct Labelled : KIVustring {
        char label[200] = {};
    };
    const int64_t blocks = LiveBlocks();
    Owned<Labelled> labelled(new Labelled);
    EXPECT_EQ(LiveBlocks(), blocks + 1);
    labelled.reset();
    EXPECT_EQ(LiveBlocks(), blocks);
}

TEST(StringBody, ALongRunOfAppendsRarelyAllocates) {
    KIVustring text;
    const uint64_t allocations = CountAllocations([&] {
        for (uint32_t i = 0; i < kKivMaxStringLength; ++i) text += 'x';
    });
    EXPECT_EQ(Std(text), std::string(kKivMaxStringLength, 'x'));
    EXPECT_LT(allocations, 50U);
}

}  // namespace
}  // namespace kiv::test
