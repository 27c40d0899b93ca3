/*
 * Runs a counting function through the thread group, started one by one, all together or through
 * Execute, and reads the counter to see how many threads ran.
 */
#include "kivbase/core/thread_holder.h"

#include <gtest/gtest.h>

#include "support/seam.h"

namespace kiv::test {
namespace {

int CountUp(void* counter) {
    return ++*static_cast<std::atomic<int>*>(counter);
}

TEST(ThreadHolder, StartsAndAwaitsDeferredThreads) {
    std::atomic<int> runs{0};
    ThreadHolder group;
    EXPECT_TRUE(group.WaitForAllThreadCompletion(0));
    // AddNewThread returns the new count, while the other calls take an index from zero: "a" is 0
    // and "b" is 1.
    EXPECT_EQ(group.AddNewThread("a", CountUp, &runs, kThreadPriorityLowest, 0, true), 1);
    EXPECT_EQ(group.AddNewThread("b", CountUp, &runs, kThreadPriorityHighest, 0, true), 2);
    EXPECT_FALSE(group.WaitForAllThreadStart(1));
    // No thread has index 2, and such an index does not count as unstarted.
    EXPECT_EQ(group.WaitForThreadStart(2, 0), 1);

    group.StartThread(1);
    EXPECT_EQ(group.WaitForThreadCompletion(1, -1), 1);
    // Thread "a" is still deferred, yet it is reported as running.
    EXPECT_TRUE(group.IsThreadRunning(0));
    EXPECT_EQ(runs, 1);

    // Must start only "a"; running "b" again would make the total 3.
    group.StartAllThreads();
    group.FlushThreads(true, false, -1);
    EXPECT_EQ(runs, 2);

    const Fault noThread(Resource::Allocation, 2);
    EXPECT_EQ(group.AddNewThread("c", CountUp, &runs, kThreadPriorityNormal, 0, false), -1);
}

TEST(ThreadHolder, ExecutesOnEveryProcessorByDefault) {
    std::atomic<int> runs{0};
    ThreadHolder group;
    group.Execute("job", CountUp, &runs, 3);
    // Execute returns after its threads have finished, so the counter can be read and reset at
    // once.
    EXPECT_EQ(runs.exchange(0), 3);
    group.Execute("job", CountUp, &runs, 0);
    EXPECT_EQ(runs, ThreadHolder::GetDesiredThreadCountForCPU());
}

}  // namespace
}  // namespace kiv::test
