/*
 * Tests the counting semaphore and the reader-writer lock with real threads. Where one thread must
 * have reached a certain point, the tests poll a condition instead of trusting a fixed delay. The
 * semaphore must serve waiters in order, lose no count to a timeout and work without an event. The
 * lock may be entered again by the thread that holds it, so questions about other threads are
 * asked from another thread.
 */
#include "kivbase/core/semaphore.h"

#include <gtest/gtest.h>

#include "kivbase/core/reader_writer_lock.h"
#include "kivbase/core/util_globals.h"
#include "support/seam.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

TEST(Semaphore, CountsSaturateAndTimeOut) {
    TSem<critSec> semaphore;
    EXPECT_EQ(semaphore.TimedWait(0), 0);
    EXPECT_EQ(semaphore.TimedWait(1), 0);
    semaphore.Post(2);
    EXPECT_EQ(semaphore.Count(), 2u) << "a waiter that gave up was served";
    // Adding to the 2 already there would wrap round to 1; the count stops at the maximum instead,
    // and the next wait takes one off.
    semaphore.Post(UINT32_MAX);
    EXPECT_EQ(semaphore.TimedWait(0), 1);
    EXPECT_EQ(semaphore.Count(), UINT32_MAX - 1);
}

/// Counts the times that it is left.
struct WatchedSemaphore : TSem<critSec> {
    void Exit() const override {
        // Counted while the lock is still held, and atomically because the test thread polls it.
        // The member is mutable since Exit is const.
        ++exits;
        TSem::Exit();
    }
    mutable std::atomic<int> exits{0};
};

TEST(Semaphore, ServesWaitersInOrderOfArrival) {
    GetKIVUtilGlobals()->Setup();
    WatchedSemaphore semaphore;
    std::atomic<int> lastServed{-1};
    std::vector<std::jthread> waiters;
    for (int waiter = 0; waiter < 3; ++waiter) {
        // Earlier waiters are blocked by now and no longer touch the lock, so the exits counted
        // from here belong to the new one.
        semaphore.exits = 0;
        waiters.emplace_back([&, waiter] {
            semaphore.Wait();
            lastServed = waiter;
        });
        // The second time that a waiter leaves the lock, it holds it once more and is about to be queued.
        EXPECT_TRUE(Eventually([&] { return semaphore.exits >= 2; }));
    }
    for (int waiter = 0; waiter < 3; ++waiter) {
        // Posts one count at a time and waits for its taker, so each value of lastServed is seen
        // before the next can overwrite it.
        semaphore.Post(1);
        EXPECT_TRUE(Eventually([&] { return lastServed == waiter; }));
    }
}

TEST(Semaphore, NoCountIsLostToATimeOut) {
    constexpr uint32_t kCounts = 2000;
    TSem<critSec> semaphore;
    std::atomic<uint32_t> taken{0};
    RunOnThreads(5, [&](int thread) {
        for (uint32_t count = 0; thread == 0 && count < kCounts; ++count) {
            semaphore.Post(1);
            // A pause of 1 ms after every 20 counts matches the waiters' own timeout, so that many
            // waits expire just as a count arrives.
            if (count % 20 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        while (taken < kCounts) taken += static_cast<uint32_t>(semaphore.TimedWait(1));
    });
    EXPECT_EQ(taken + semaphore.Count(), kCounts);
}

// As when the process has run out of handles: the waiter blocks on no event of its own, and tries to make
// none again while it waits.
TEST(Semaphore, AWaiterWithoutAnEventStillWaits) {
    TSem<critSec> semaphore;
    std::atomic<bool> timedOut = false, taken = false;
    std::atomic<uint64_t> eventsTried = 0;
    std::jthread waiter([&] {
        const Fault noEvents(Resource::Handle, 1);
        EXPECT_EQ(semaphore.TimedWait(20), 0);
        timedOut = true;
        semaphore.Wait();
        taken = true;
        eventsTried = noEvents.Calls();
    });
    EXPECT_TRUE(Eventually([&] { return timedOut.load(); }));
    GiveOthersAChance();
    EXPECT_FALSE(taken);
    semaphore.Post(1);
    EXPECT_TRUE(Eventually([&] { return taken.load(); }));
    // The number of tries is stored after taken is set, so it can be read only once the thread has
    // ended.
    waiter.join();
    EXPECT_EQ(eventsTried, 2u) << "one for each wait";
    EXPECT_EQ(semaphore.Count(), 0u);
}

// Must ask from a different thread, since the holder itself would be let in again. Passing false
// makes the lock refuse at once instead of blocking.
bool OthersCanRead(const SingleWriterMultiReader& lock) {
    return OnAnotherThread([&] {
        const bool admitted = lock.WaitToRead(false);
        lock.Done();  // a stray call when it was not admitted
        return admitted;
    });
}

TEST(ReaderWriterLock, TheWriterMayEnterAgainAndStrayCallsChangeNothing) {
    const SingleWriterMultiReader lock;
    lock.Done();
    lock.WaitToWrite();
    EXPECT_TRUE(lock.WaitToRead(false));
    lock.WaitToWrite();
    // Two writes and a read inside them make three levels, each needing its own Done. Others stay
    // out until the last one.
    for (int level = 3; level > 0; --level) {
        EXPECT_FALSE(OthersCanRead(lock));
        lock.Done();
    }
    EXPECT_TRUE(OthersCanRead(lock));
}

TEST(ReaderWriterLock, AWaitingWriterHoldsBackOnlyNewReaders) {
    const SingleWriterMultiReader lock;
    // Declared before the read guard so that the guard is released first. In the other order the
    // join would wait for a writer that waits for this reader.
    std::jthread writer;
    const ReadGuard reading(lock);
    EXPECT_TRUE(OthersCanRead(lock));

    writer = std::jthread([&] { const WriteGuard writing(lock); });
    EXPECT_TRUE(Eventually([&] { return !OthersCanRead(lock); }));
    // This thread already reads, so it is admitted past the waiting writer. Refusing it would
    // leave both waiting for each other.
    ASSERT_TRUE(lock.WaitToRead(false));
    lock.Done();
}

void StressReadersAndWriters() {
    constexpr int kRounds = 500;
    const SingleWriterMultiReader lock;
    // Plain integers on purpose: only the lock keeps a reader from seeing first already raised and
    // second not yet.
    int first = 0;
    int second = 0;
    RunOnThreads(6, [&](int thread) {
        for (int round = 0; round < kRounds; ++round) {
            if (thread < 2) {
                const WriteGuard writing(lock);
                ++first;
                const ReadGuard again(lock);
                ++second;
            } else {
                const ReadGuard reading(lock);
                // A writer may start waiting between the two guards, which makes this a test of
                // nested reading as well.
                const ReadGuard again(lock);
                ASSERT_EQ(first, second);
            }
        }
    });
    EXPECT_EQ(second, 2 * kRounds);
}

TEST(ReaderWriterLock, ExcludesUnderStressWithAndWithoutTheWaiterPool) {
    GetKIVUtilGlobals()->Setup();
    StressReadersAndWriters();
    // The teardown happens in a child process, so the tests that follow in this one keep their
    // globals.
    EXPECT_EXIT(
        {
            GetKIVUtilGlobals()->TryTeardown();
            StressReadersAndWriters();
            std::exit(HasFailure());
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kiv::test
