// Locks and events, through the thin classes that wrap the layer's.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "kivbase/core/locks.h"
#include "kivbase/os/process_exit.h"
#include "support/producer.h"
#include "support/seam.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

/// The same in a death test's child, but not in another run of the suite.
std::string UniqueName(const char* stem) {
    return stem + std::filesystem::current_path().filename().string();
}

template <class L>
bool OthersCanEnter(const L& lock) {
    return OnAnotherThread([&] {
        const bool entered = lock.TryLock();
        if (entered) lock.Exit();
        return entered;
    });
}

TEST(Sync, EveryKindOfLockIsReentrantAndExcludes) {
    for (const tstype kind : {kSyncNone, kSyncCritSec, kSyncMutex, static_cast<tstype>(5)}) {
        const CCustomSync lock(kind);
        lock.Lock();
        EXPECT_TRUE(lock.TryLock());
        for (int level = 2; level > 0; --level) {
            EXPECT_EQ(OthersCanEnter(lock), kind == kSyncNone);
            lock.Unlock();
        }
        EXPECT_TRUE(OthersCanEnter(lock));
    }
}

// Only while the application quits after a fatal shortage of memory; its last steps must not crash.
TEST(Sync, ALockThatCouldNotBeMadeExcludesNobody) {
    GetKIVUtilGlobals()->Setup();
    const ScopedProducer producer;
    std::optional<CCustomSync> lock;
    {
        const Fault noMemory(Resource::Allocation, 1);
        lock.emplace(kSyncMutex);
    }
    ASSERT_EQ(producer.screens.size(), 1u);
    lock->Enter();
    EXPECT_TRUE(lock->TryLock());
    EXPECT_TRUE(OthersCanEnter(*lock));
    lock->Exit();
    lock->Exit();
}

TEST(Sync, AnAbandonedMutexIsRefusedOnceAndLeftFree) {
    const mutex lock;
    RunOnThreads(1, [&](int) { lock.Enter(); });
    EXPECT_FALSE(lock.TryLock());
    EXPECT_TRUE(OthersCanEnter(lock));

    RunOnThreads(1, [&](int) { lock.Enter(); });
    lock.Enter();
    EXPECT_FALSE(OthersCanEnter(lock));
    lock.Exit();
}

TEST(Sync, OnlyAManualEventStaysSet) {
    for (const bool manual : {true, false}) {
        event signal(manual, nullptr);
        EXPECT_EQ(signal.WaitForEvent(1), 0);
        RunOnThreads(2, [&](int thread) {
            if (thread == 0) {
                EXPECT_EQ(signal.WaitForEvent(kKivWaitForever), 1);
            } else {
                signal.SignalEvent(false);
            }
        });
        EXPECT_EQ(signal.WaitForEvent(0), manual ? 1 : 0);
        signal.SignalEvent(true);
        signal.ClearEvent();
        EXPECT_EQ(signal.WaitForEvent(0), 0);
    }
}

TEST(Sync, AnAutoResetEventLetsOneWaiterThrough) {
    event token(false, nullptr);
    token.SignalEvent();
    int passes = 0;
    RunOnThreads(4, [&](int) {
        for (int round = 0; round < 500; ++round) {
            ASSERT_EQ(token.WaitForEvent(kKivWaitForever), 1);
            ++passes;
            token.SignalEvent();
        }
    });
    EXPECT_EQ(passes, 2000);
}

TEST(Sync, NamesAreSharedBetweenProcessesAndEndWithTheirLastHandle) {
    const std::string eventName = UniqueName("événement");
    {
        const mutex lock(UniqueName("lock").c_str());
        event signal(true, eventName.c_str());
        EXPECT_EXIT(
            {
                lock.Enter();
                signal.SignalEvent();
                os::ExitAtOnce(0);
            },
            testing::ExitedWithCode(0), "");
        EXPECT_EQ(signal.WaitForEvent(0), 1);
        EXPECT_FALSE(lock.TryLock()) << "the child died holding it";
        EXPECT_TRUE(OthersCanEnter(lock));
    }
    EXPECT_EQ(event(true, eventName.c_str()).WaitForEvent(0), 0);
}

}  // namespace
}  // namespace kiv::test
