/// @file
/// Failing each allocation of an operation in turn.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "support/files.h"
#include "support/seam.h"

namespace kiv::test {

/// How long memory stays away from the allocation that fails.
enum class Shortage {
    Once,           ///< The handler's retry works, so only a caller that wants no handler notices.
    UntilReported,  ///< The retry fails too, but later allocations work: the caller goes on with a gap.
    ForGood,
};

inline const auto kShortages = testing::Values(Shortage::Once, Shortage::UntilReported, Shortage::ForGood);

std::string NameOf(const testing::TestParamInfo<Shortage>& shortage);

/// Which libraries stay set up from the first run to the last.
enum class Held { Nothing, Kivbase, All };

struct Operation {
    Held held = Held::All;

    /// Brings the files and the libraries to where the operation starts.
    std::function<void()> prepare = [] {};

    /// Runs short of memory, for a host that shows the fatal message itself.
    std::function<void()> attempt;

    /// Runs with memory again. `quitting` tells whether the host was shown that message.
    std::function<void(bool quitting)> check;
};

class Sweep : public testing::TestWithParam<Shortage> {
protected:
    /// Fails the operation's first allocation, then its second, and on until one run meets no failure.
    /// No run may leave a heap block, or a file in the current folder.
    void FailEachAllocation(const Operation& operation);

    ScratchFolder m_folder;
    QuickFlushes m_quickFlushes;
};

}  // namespace kiv::test
