/*
 * Checks the heap functions for zeroed blocks, resizing and copies of texts, including what they
 * return when they cannot or need not allocate. HeapArray owns most of the blocks; the resizing
 * test frees its block by hand.
 */
#include "kivbase/core/heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "support/seam.h"

namespace kiv::test {
namespace {

TEST(Heap, CallocZeroesAndRefusesAProductBeyond32Bits) {
    const HeapArray<char> block(static_cast<char*>(Mem_Calloc(100, 3)));
    ASSERT_TRUE(block);
    EXPECT_EQ(std::count(block.get(), block.get() + 300, 0), 300);
    // The product is 0x100010000, which would wrap to 0x10000 and yield a block far too small.
    EXPECT_EQ(CountAllocations([] { EXPECT_EQ(Mem_Calloc(0x10000, 0x10001), nullptr); }), 0u);
}

TEST(Heap, ReallocAllocatesKeepsAndFrees) {
    auto* block = static_cast<char*>(Mem_Realloc(nullptr, 4));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "abc", 4);
    {
        const Fault fault(Resource::Allocation, 1);
        // A resize that fails must leave the old block alone, since it is used again once the
        // fault has gone out of scope.
        EXPECT_EQ(Mem_Realloc(block, 100000, "grow", true), nullptr);
        EXPECT_EQ(fault.Calls(), 1u) << "no retry without the handler";
    }
    block = static_cast<char*>(Mem_Realloc(block, 100000));
    EXPECT_STREQ(block, "abc");
    // Size 0 frees the block, so no further cleanup follows.
    EXPECT_EQ(Mem_Realloc(block, 0), nullptr);
}

TEST(Heap, DuplicatesTexts) {
    EXPECT_EQ(Mem_StrDup(nullptr), nullptr);
    EXPECT_EQ(Mem_WStrDup(nullptr), nullptr);
    EXPECT_STREQ(HeapArray<char>(Mem_StrDup("")).get(), "");
    const HeapArray<KivWChar> wide(Mem_WStrDup(KIV_W("Zürich")));
    EXPECT_TRUE(std::basic_string_view<KivWChar>(wide.get()) == KIV_W("Zürich"));
}

}  // namespace
}  // namespace kiv::test
