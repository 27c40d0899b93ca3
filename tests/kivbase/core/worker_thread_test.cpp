/*
 * Drives a CWorkerThread through starting, pausing and stopping, and checks what has and has not
 * run at each point. The Worker subclass turns an event into units of work: SignalWork sets it,
 * WaitForWork waits on it, and ThreadDoWork runs the replaceable unit and then counts it. The
 * counters are atomic because the test thread reads them while the worker runs.
 */
#include "kivbase/core/worker_thread.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/seam.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

/// Runs `unit` once for each signal, or for several that come together.
class Worker : public CWorkerThread {
public:
    Worker() : CWorkerThread("Worker", kThreadPriorityNormal, kLibraryStackSize) {}
    // Stops here and not in the base destructor, because the thread still calls these overrides
    // and uses the event and counters, which are gone by then.
    ~Worker() override { Stop(true); }

    bool SignalWork() override {
        m_work.SignalEvent();
        return true;
    }
    bool WaitForWork() override { return m_work.WaitForEvent(kKivWaitForever) == 1; }
    bool ThreadDoWork() override {
        unit();
        return ++units;
    }
    bool ThreadInit() override { return ++inits; }
    bool ThreadCleanup() override { return ++cleanups; }
    void Relinquish() override {}

    std::function<void()> unit = [] {};
    std::atomic<int> inits{0};
    std::atomic<int> units{0};
    std::atomic<int> cleanups{0};

private:
    event m_work{false};
};

TEST(WorkerThread, StoppingOneThatNeverStartedRunsItsLoopOnce) {
    for (int round = 0; round < 50; ++round) {
        Worker worker;
        ASSERT_TRUE(worker.Stop(true));
        ASSERT_TRUE(worker.Start(true));
        ASSERT_EQ(std::tuple(worker.inits.load(), worker.units.load(), worker.cleanups.load()),
                  std::tuple(1, 0, 1));
    }
}

TEST(WorkerThread, WorkSignalledDuringAPauseIsDoneAfterIt) {
    Worker worker;
    worker.Start(true);
    EXPECT_FALSE(worker.Pause(false));
    EXPECT_TRUE(worker.Pause(true));
    worker.SignalWork();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(worker.units, 0);
    worker.Start(false);
    EXPECT_TRUE(Eventually([&] { return worker.units == 1; }));
}

TEST(WorkerThread, NoUnitRunsOncePauseHasAnswered) {
    bool paused = false;  // not atomic, so that the thread sanitizer sees any overlap
    Worker worker;
    worker.unit = [&] {
        EXPECT_FALSE(paused);
        // Each unit signals the next, so work is pending when a pause arrives.
        worker.SignalWork();
    };
    worker.SignalWork();
    for (int round = 0; round < 300; ++round) {
        paused = false;
        worker.Start(round % 2 == 0);
        const int before = worker.units;
        if (round % 10 == 0) {
            ASSERT_TRUE(Eventually([&] { return worker.units > before; }));
        }
        ASSERT_TRUE(worker.Pause(true));
        // Set only after Pause has returned and cleared before Start, so a unit running in between
        // would either see true or race with this write.
        paused = true;
        std::this_thread::yield();
    }
}

TEST(WorkerThread, ItsOwnThreadWaitsForNothing) {
    Worker worker;
    worker.unit = [&] {
        // These calls come from the worker's own thread; waiting for itself would hang it for
        // good.
        worker.Pause(true);
        worker.Start(true);
        worker.Stop(true);
    };
    worker.SignalWork();
    worker.Start(true);
    EXPECT_TRUE(Eventually([&] { return !worker.IsRunning(); }));
    EXPECT_TRUE(worker.Stop(true));
}

TEST(WorkerThread, WithoutAThreadNothingWaits) {
    const Fault noThread(Resource::Allocation, 2);
    Worker worker;
    EXPECT_TRUE(worker.Start(true));
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_FALSE(worker.Pause(true));
    EXPECT_FALSE(worker.Stop(true));
}

}  // namespace
}  // namespace kiv::test
