/// @file
/// Checks that tear the libraries down, and so need a process of their own.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "kivbase/core/util_globals.h"
#include "kivbase/os/process_exit.h"

namespace kiv::test {

/// Fails the test when `checks` fail, crash or leak in a new process.
inline void InOwnProcess(void (*checks)()) {
    EXPECT_EXIT((checks(), std::exit(testing::Test::HasFailure())), testing::ExitedWithCode(0), "");
}

inline constexpr int kHungExitCode = 79;

/// From now on, ends the process with `kHungExitCode` once `limit` has passed: a hang becomes a failure.
/// It ends at once, for an orderly exit might wait for the lock that hangs.
inline void EndProcessAfter(std::chrono::seconds limit) {
    std::thread([limit] {
        std::this_thread::sleep_for(limit);
        std::fputs("still not done: the process hangs\n", stderr);
        os::ExitAtOnce(kHungExitCode);
    }).detach();
}

/// The same as `InOwnProcess`, for `checks` that may hang, or end the process themselves with code 0.
inline void InOwnProcessWithin(std::chrono::seconds limit, void (*checks)()) {
    EXPECT_EXIT((EndProcessAfter(limit), checks(), std::exit(testing::Test::HasFailure())),
                testing::ExitedWithCode(0), "");
}

/// Sets `kivbase` up anew after its `TryTeardown`. Nobody may hold a reference to it yet.
inline void SetUpAgain() {
    GetKIVUtilGlobals()->ObtainRef();
    GetKIVUtilGlobals()->Setup();
}

}  // namespace kiv::test
