// Threads, through the objects that wrap the layer's.

#include "kivbase/core/thread.h"

#include <gtest/gtest.h>

#include "kivbase/os/thread.h"
#include "support/seam.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

int StoreId(void* id) {
    *static_cast<uint32_t*>(id) = GetThreadID();
    return 0;
}

int Spin(void* turns) {
    for (;;) {
        ++*static_cast<std::atomic<int>*>(turns);
        os::SleepMs(1);
    }
}

TEST(Thread, ADeferredThreadWaitsForItsStartAndKnowsItsId) {
    uint32_t id = kKivNoThread;
    auto* thread = new RWinThread("deferred", StoreId, &id, kThreadPriorityBelowNormal, 0, true);
    EXPECT_EQ(thread->WaitForStart(5), 0);
    EXPECT_TRUE(thread->IsRunning());
    EXPECT_EQ(thread->Start()->Start()->WaitForCompletion(-1), 1);
    EXPECT_EQ(id, thread->ThreadId());
    EXPECT_NE(id, GetThreadID());
    EXPECT_TRUE(Eventually([&] { return !thread->IsRunning(); }));
    thread->ReleaseRef();
}

TEST(Thread, ASmallStackRequestIsOnlyAMinimum) {
    const auto useStack = [](void*) {
        volatile char bytes[700'000];
        for (volatile char& byte : bytes) byte = 1;
        return int{bytes[0]};
    };
    MThread* thread = CreateThread("deep", useStack, nullptr, kThreadPriorityNormal, 8192, false);
    EXPECT_EQ(thread->WaitForCompletion(-1), 1);
    thread->ReleaseRef();
}

TEST(Thread, OneThatCannotBeMadeIsReported) {
    uint32_t id = kKivNoThread;
    for (const bool deferred : {true, false}) {
        const Fault noThread(Resource::Allocation, 2);
        EXPECT_EQ(CreateThread("none", StoreId, &id, kThreadPriorityNormal, 0, deferred), nullptr);
    }
}

TEST(Thread, AKilledThreadRunsNoFurther) {
    std::atomic<int> turns{0};
    MThread* spinning = CreateThread("spinning", Spin, &turns, kThreadPriorityNormal, 0, false);
    ASSERT_TRUE(Eventually([&] { return turns > 0; }));
    spinning->Release(true, true, 0);
    EXPECT_FALSE(spinning->IsRunning());

    MThread* neverStarted = CreateThread("never", Spin, &turns, kThreadPriorityNormal, 0, true);
    neverStarted->Kill();
    neverStarted->ReleaseRef();

    const int seen = turns;
    os::SleepMs(20);
    EXPECT_EQ(turns, seen);
}

}  // namespace
}  // namespace kiv::test
