/// @file
/// Speed targets: each sets one benchmark against a peer, and becomes a row of the closing table.
#pragma once

namespace kiv::bench {

/// Define one at namespace scope, beside its two benchmarks.
struct SpeedTarget {
    /// A row that only reports.
    static constexpr double kNoLimit = 0;

    /// `ours` and `peer` are benchmark names with their arguments, as in "Thin/1000". The target is met
    /// when ours takes at most `limit` times the peer's wall time per iteration. With a `counter`, that
    /// counter of the two benchmarks is compared in place of the time.
    SpeedTarget(const char* title, const char* ours, const char* peer, double limit,
                const char* counter = nullptr);
};

}  // namespace kiv::bench
