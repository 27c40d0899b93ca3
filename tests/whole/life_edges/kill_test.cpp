// A thread may be killed at any point of its life, even before it has begun, and the next thread still
// starts. Each case runs in a process of its own, which a hang ends as a failure.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "kivbase/core/thread.h"
#include "kivbase/os/thread.h"
#include "support/own_process.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

constexpr std::chrono::seconds kLimit{120};
constexpr int kRounds = 20;
constexpr int kCompletionMs = 20'000;

std::atomic<int> g_began = 0;

/// Takes no lock of the runtime's, as the standard library's sleep would: a kill must not leave one held.
int RunUntilKilled(void*) {
    ++g_began;
    for (;;) os::SleepMs(1);
}

int ReturnAtOnce(void* ran) {
    *static_cast<std::atomic<bool>*>(ran) = true;
    return 0;
}

/// A killed thread's object is kept for good. Listed, it does not count as a leak.
std::vector<MThread*>& Killed() {
    static auto* killed = new std::vector<MThread*>;
    return *killed;
}

MThread* NewThread(bool deferred) {
    MThread* thread = CreateThread("victim", RunUntilKilled, nullptr, kThreadPriorityNormal, 8192, deferred);
    Killed().push_back(thread);
    return thread;
}

void KillAsItIsMade(int round) {
    MThread* thread = NewThread(false);
    if (round % 2 == 0) {
        thread->Release(true, true, 0);
    } else {
        thread->Kill();
    }
}

void KillAsItIsStarted(int) {
    NewThread(true)->Start()->Kill();
}

void KillInItsFunction(int) {
    const int began = g_began;
    MThread* thread = NewThread(false);
    ASSERT_TRUE(Eventually([&] { return g_began > began; }));
    thread->Kill();
}

void KillBeforeItIsStarted(int) {
    NewThread(true)->Kill();
}

struct Timing {
    const char* name;
    void (*kill)(int round);
};

class Kill : public testing::TestWithParam<Timing> {};

TEST_P(Kill, LeavesTheNextThreadFreeToStart) {
    static void (*kill)(int) = GetParam().kill;
    InOwnProcessWithin(kLimit, [] {
        for (int round = 0; round < kRounds && !testing::Test::HasFailure(); ++round) {
            kill(round);
            std::atomic<bool> ran = false;
            MThread* next = CreateThread("next", ReturnAtOnce, &ran, kThreadPriorityNormal, 8192, false);
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->WaitForCompletion(kCompletionMs), 1) << "round " << round;
            EXPECT_TRUE(ran);
            next->ReleaseRef();
        }
    });
}

INSTANTIATE_TEST_SUITE_P(, Kill,
                         testing::Values(Timing{"RightAfterCreateThread", KillAsItIsMade},
                                         Timing{"DeferredRightAfterStart", KillAsItIsStarted},
                                         Timing{"AfterTheFunctionBegan", KillInItsFunction},
                                         Timing{"NeverStarted", KillBeforeItIsStarted}),
                         [](const auto& timing) { return timing.param.name; });

}  // namespace
}  // namespace kiv::test
