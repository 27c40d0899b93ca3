/*
 * Exercises the arena and the reserved global heap. The arena is used by several threads at once,
 * with each block filled with a mark of its own so that overlap or a bad move shows. Injected
 * failures then show whether freed memory is merged and how often a reservation is tried.
 */
#include "kivbase/core/spare_heaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/seam.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

TEST(Arena, RandomBlocksKeepTheirContents) {
    RunOnThreads(3, [](int seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        struct Block {
            char* data = nullptr;
            size_t size = 0;
        } blocks[64];
        for (int step = 0; step < 3000; ++step) {
            const auto mark = static_cast<char>(random() % std::size(blocks));
            Block& block = blocks[static_cast<size_t>(mark)];
            // Resetting the entry also sets its size to 0, so the reallocation below starts from
            // null and has no contents to keep.
            if (random() % 3 == 0) ArenaFree(std::exchange(block, {}).data);

            // Every hundredth step may ask for up to 599999 bytes, the others for less than 2000.
            // A size of 0 can occur and must still give a block.
            const size_t size = random() % (step % 100 == 0 ? 600000 : 2000);
            block.data = static_cast<char*>(ArenaRealloc(block.data, size));
            ASSERT_TRUE(block.data && reinterpret_cast<uintptr_t>(block.data) % 8 == 0);
            // Growing keeps the old length, shrinking only the new one: from 500 to 200 bytes, 200
            // are checked.
            const auto kept = static_cast<ptrdiff_t>(std::min(block.size, size));
            ASSERT_EQ(std::count(block.data, block.data + kept, mark), kept);
            std::fill_n(block.data, block.size = size, mark);
        }
        for (const Block& block : blocks) ArenaFree(block.data);
    });
}

TEST(Arena, MergesFreedBlocksAndFailsQuietly) {
    std::vector<void*> small(20000);
    for (void*& block : small) block = ArenaMalloc(100);
    std::ranges::shuffle(small, std::mt19937(1));
    for (void* block : small) ArenaFree(block);

    const Fault noMemory(Resource::Allocation, 1);
    // No new memory can be had now, so 200000 bytes must come from joined neighbours among the
    // freed blocks of 100, which were released in random order.
    void* merged = ArenaMalloc(200000);
    EXPECT_NE(merged, nullptr);
    // A failed reallocation leaves the block valid, which is why it is freed below.
    EXPECT_EQ(ArenaRealloc(merged, 0x40000), nullptr);
    EXPECT_EQ(ArenaMalloc(SIZE_MAX), nullptr);
    ArenaFree(merged);
}

TEST(GlobalHeap, ReservesOnceAndTriesTwice) {
    EXPECT_EQ(CountAllocations(NV_AllocateGlobalHeap), 1u);
    EXPECT_EQ(CountAllocations(NV_AllocateGlobalHeap), 0u);
    // The second call finds nothing to free and must do no harm. Both come before the fault so
    // that the next reservation has to allocate.
    NV_FreeGlobalHeap();
    NV_FreeGlobalHeap();

    const Fault noRoom(Resource::Allocation, 1);
    NV_AllocateGlobalHeap();
    EXPECT_EQ(noRoom.Calls(), 2u);
}

}  // namespace
}  // namespace kiv::test
