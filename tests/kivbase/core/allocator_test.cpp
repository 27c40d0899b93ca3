/*
 * Tests a pool that cuts blocks into slots of equal size and hands them out one at a time. The
 * first test pins the layout arithmetic, and later ones use slot counts from it to work out which
 * block an element belongs to. The others check which slot is handed out next, when empty blocks
 * are given back, which pointers Free ignores, and that the pool's lock covers its operations.
 * Take is the shared way to draw a number of elements.
 */
#include "kivbase/core/allocator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "support/seam.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

std::vector<char*> Take(Allocator& pool, size_t count) {
    std::vector<char*> elements(count);
    for (char*& element : elements) element = static_cast<char*>(pool.Alloc());
    return elements;
}

TEST(Allocator, DividesBlocksIntoSlots) {
    // The block also holds the bitmap, so two elements of 2048 do not fit into 4096 and one slot
    // remains. Slots stop at 65535, although 0x400000 / 16 would be 262144. The largest element
    // size must give 0 slots and not wrap round.
    const struct {
        uint32_t element, block, slots, bitmap, offset;
    } cases[] = {
        {124, 4096, 32, 6, 6},
        {96, 4096, 42, 6, 6},
        {68, 4096, 59, 10, 10},
        {28, 4096, 144, 18, 18},
        {16, 4096, 252, 34, 38},
        {1, 4096, 987, 126, 126},
        {0, 4096, 987, 126, 126},
        {2048, 4096, 1, 2, 6},
        {4096, 4096, 0, 2, 6},
        {UINT32_MAX, 8, 0, 2, 2},
        {16, 0x400000, 65535, 8194, 8198},
    };
    for (const auto& expected : cases) {
        const BlockStruct layout(expected.element, expected.block);
        EXPECT_EQ(std::tuple(layout.slotsPerBlock, layout.bitmapBytes, layout.dataOffset),
                  std::tuple(expected.slots, expected.bitmap, expected.offset))
            << expected.element;
    }
    Allocator tooSmall(4096, kSyncNone, 4096);
    // An element as large as its block leaves no slot, so Alloc must give up before it asks for
    // memory.
    EXPECT_EQ(CountAllocations([&] { EXPECT_EQ(tooSmall.Alloc(), nullptr); }), 0u);
}

TEST(Allocator, AlwaysDrawsFromTheFullestBlockWithRoom) {
    constexpr size_t kSlots = 14;
    Allocator pool(16, kSyncNone, 256);
    // The 280 elements come block after block, so index / 14 is the block: element 30 is slot 2 of
    // block 2.
    const std::vector<char*> all = Take(pool, kSlots * 20);
    std::vector<std::set<size_t>> freed(20);  // each block's free slots; slot 0 stays, and so does the block
    std::mt19937 random(4);
    for (int step = 0; step < 20000; ++step) {
        const size_t victim = random() % all.size();
        // The set refuses a slot that is already free, which keeps the test from freeing an
        // element twice.
        if (victim % kSlots != 0 && freed[victim / kSlots].insert(victim).second) pool.Free(all[victim]);

        // With blocks that have 3 and 5 free slots, the next element must come from the one with
        // 3. Full blocks have no room and are left out.
        size_t leastRoom = SIZE_MAX;
        for (const auto& slots : freed)
            leastRoom = slots.empty() ? leastRoom : std::min(leastRoom, slots.size());
        // With no free slot, Alloc would start a new block that the model does not know.
        if (leastRoom == SIZE_MAX || random() % 2 == 0) continue;

        const auto index = static_cast<size_t>(std::ranges::find(all, pool.Alloc()) - all.begin());
        ASSERT_LT(index, all.size());
        std::set<size_t>& slots = freed[index / kSlots];
        ASSERT_EQ(slots.size(), leastRoom);
        // Within the block, the lowest free slot is handed out first.
        ASSERT_EQ(index, *slots.begin());
        slots.erase(index);
    }
}

TEST(Allocator, KeepsOneEmptyBlock) {
    for (const uint32_t size : {16u, 2048u}) {
        Allocator pool(size, kSyncNone, 4096);
        const uint32_t slots = BlockStruct(size, 4096).slotsPerBlock;
        // For 16 bytes this is 5 x 252 = 1260 elements, for 2048 bytes just 5, each with a block
        // to itself.
        std::vector<char*> elements = Take(pool, slots * 5);
        std::ranges::shuffle(elements, std::mt19937(5));
        for (char* element : elements) {
            EXPECT_TRUE(pool.Contains(element));
            EXPECT_EQ(reinterpret_cast<uintptr_t>(element) % 8, 0u);
            pool.Free(element);
        }
        // The addresses are only looked up, not read. Those of a single block are still known to
        // the pool, so the other four blocks have been given back.
        EXPECT_EQ(std::ranges::count_if(elements, [&](char* element) { return pool.Contains(element); }),
                  slots);
    }
}

TEST(Allocator, IgnoresWhatIsNotALiveElement) {
    Allocator pool(1000, kSyncCritSec, 4096);
    const std::vector<char*> elements = Take(pool, 4);
    char foreign = 0;
    // Null, an address from outside, one inside an element, one before the first slot and one past
    // the last element must leave the pool as it was.
    for (char* stray :
         {static_cast<char*>(nullptr), &foreign, elements[1] + 1, elements[0] - 4, elements[3] + 1000}) {
        pool.Free(stray);
    }
    for (int again = 0; again < 5; ++again) pool.Free(elements[2]);

    const std::vector<char*> next = Take(pool, 2);
    EXPECT_EQ(next[0], elements[2]);
    // Had a repeated Free counted, the same element would be handed out again here.
    EXPECT_TRUE(next[1] && std::ranges::count(elements, next[1]) == 0);
    EXPECT_FALSE(pool.Contains(&foreign));
}

// The pool drawing blocks of 2 MB leaves its source able to dedicate; the one whose 4096-byte
// blocks equal the elements of its source does not.
TEST(Allocator, DedicatesItsPageSource) {
    Allocator pages(4096, kSyncCritSec, 0x400000);
    const Allocator large(16, kSyncNone, 0x200000, &pages, true, false);
    EXPECT_TRUE(pages.Dedicate());

    Allocator others(4096, kSyncCritSec, 0x400000);
    const Allocator small(16, kSyncNone, 4096, &others, true, false);
    EXPECT_FALSE(others.Dedicate());
}

TEST(Allocator, ThreadsNeverShareAnElement) {
    Allocator pool(24, kSyncCritSec, 512);
    RunOnThreads(4, [&](int thread) {
        for (size_t count = 1; count < 100; ++count) {
            const std::vector<char*> mine = Take(pool, count);
            // The elements are filled while the thread holds them all, so one given to two threads
            // would show the other's number.
            for (char* element : mine) std::fill_n(element, 24, static_cast<char>(thread));
            for (char* element : mine) {
                EXPECT_EQ(std::count(element, element + 24, thread), 24);
                pool.Free(element);
            }
        }
    });
}

/// A host that locks a pool holds off every other thread's operations, and may still use the pool itself.
TEST(Allocator, ItsLockGuardsItsOperations) {
    for (const tstype kind : {kSyncCritSec, kSyncMutex}) {
        Allocator pool(24, kind, 512);
        pool.Enter();
        // The thread already holds the lock, so this is a second level and needs a second Exit
        // before others get in.
        EXPECT_TRUE(pool.TryLock());
        void* mine = pool.Alloc();
        EXPECT_NE(mine, nullptr);
        EXPECT_FALSE(OnAnotherThread([&] { return pool.TryLock(); }));

        std::atomic<void*> theirs{nullptr};
        std::thread other([&] { theirs = pool.Alloc(); });
        GiveOthersAChance();
        EXPECT_EQ(theirs.load(), nullptr);
        pool.Exit();
        GiveOthersAChance();
        EXPECT_EQ(theirs.load(), nullptr);
        pool.Exit();
        // Joining comes first, as the other thread stores its element only after the lock is free.
        other.join();
        EXPECT_NE(theirs.load(), nullptr);
        EXPECT_NE(theirs.load(), mine);
        EXPECT_TRUE(OnAnotherThread([&] {
            const bool taken = pool.TryLock();
            // The thread that took the lock has to release it, so this cannot wait for the main
            // thread.
            if (taken) pool.Exit();
            return taken;
        }));
    }
}

}  // namespace
}  // namespace kiv::test
