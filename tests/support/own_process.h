/// @file
/// Checks that tear the libraries down, and so need a process of their own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "kivbase/core/util_globals.h"

namespace kiv::test {

/// Fails the test when `checks` fail, crash or leak in a new process.
inline void InOwnProcess(void (*checks)()) {
    EXPECT_EXIT((checks(), std::exit(testing::Test::HasFailure())), testing::ExitedWithCode(0), "");
}

/// Sets `kivbase` up anew after its `TryTeardown`. Nobody may hold a reference to it yet.
inline void SetUpAgain() {
    GetKIVUtilGlobals()->ObtainRef();
    GetKIVUtilGlobals()->Setup();
}

}  // namespace kiv::test
