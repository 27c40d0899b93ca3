/*
 * Crashes on purpose under `RunGuarded` and checks which code the filter is given and who gets to
 * handle the crash. `CodeOfCrashIn` is the one way in: it guards a function, notes the code and
 * returns it, so guards can be nested by calling it from within itself. A filter's verdict either
 * ends the crash there or passes it on to the next guard outwards.
 */
#include "kivbase/os/crash_guard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <thread>

#include "support/crash.h"

namespace kiv::test {
namespace {

/// The code that the filter is given, or 0 when it is not asked.
uint32_t CodeOfCrashIn(void (*function)(), int32_t verdict = os::kHandleCrash) {
    struct Attempt {
        void (*function)();
        int32_t verdict;
        uint32_t code;
    } attempt{function, verdict, 0};
    const auto filter = [](void* user, uint32_t code, void*) {
        static_cast<Attempt*>(user)->code = code;
        return static_cast<Attempt*>(user)->verdict;
    };
    const bool completed =
        os::RunGuarded([](void* user) { static_cast<Attempt*>(user)->function(); }, filter, &attempt);
    // The guarded function counts as completed exactly when the filter was never asked.
    EXPECT_EQ(completed, attempt.code == 0);
    return attempt.code;
}

TEST(CrashGuard, NamesEachKindOfCrashAndLetsTheThreadGoOn) {
    EXPECT_EQ(CodeOfCrashIn(WriteToNowhere), os::kAccessViolation);
    EXPECT_EQ(CodeOfCrashIn(CallNowhere), os::kAccessViolation);
    EXPECT_EQ(CodeOfCrashIn(DivideByZero), os::kIntegerDivideByZero);
    EXPECT_EQ(CodeOfCrashIn([] { __builtin_trap(); }), os::kIllegalInstruction);
    // The overflow gets a thread and a stack of its own, with the reserve made on that thread
    // before the crash. The temporary `jthread` joins at the end of the statement, so its checks
    // belong to this test.
    std::jthread([] {
        const os::OverflowReserve reserve;
        EXPECT_EQ(CodeOfCrashIn(OverflowTheStack), os::kStackOverflow);
    });
}

TEST(CrashGuard, SeesOnlyWhatTheGuardedCodeDoesNotHandle) {
    const auto catchOwnThrow = [] { EXPECT_THROW(throw std::runtime_error("mine"), std::runtime_error); };
    EXPECT_EQ(CodeOfCrashIn(catchOwnThrow), 0u);
    // The inner guard handles the first crash, so the outer sees 0; in the next line the inner
    // passes it on and the outer gets the code.
    EXPECT_EQ(CodeOfCrashIn([] { CodeOfCrashIn(WriteToNowhere); }), 0u);
    EXPECT_EQ(CodeOfCrashIn([] { CodeOfCrashIn(DivideByZero, os::kPassCrashOn); }), os::kIntegerDivideByZero);
}

TEST(CrashGuard, LeavesACrashOutsideAnyGuardToTheHostsHandler) {
    const auto host = [] {
        std::signal(SIGSEGV, [](int) { std::_Exit(9); });
        // A guarded crash comes first, after the host has set its handler, to show that using a
        // guard does not take that handler away. Exit code 9 can come only from there.
        CodeOfCrashIn(DivideByZero);
        WriteToNowhere();
    };
    EXPECT_EXIT(std::thread(host).join(), testing::ExitedWithCode(9), "");
}

}  // namespace
}  // namespace kiv::test
