/// @file
/// The tests' side of the seam: failing allocations and file operations, moving the clock, catching
/// message boxes. Faults strike only the thread that asked for them, so the workers cannot use them up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kivbase/os/seam.h"

namespace kiv::test {

/// Done by the shared `main`. From then on no message box reaches the screen.
void InstallTestSeam();

enum class Resource { Allocation, File, Handle };

enum class Failure {
    Once,     ///< That call fails; later ones work.
    ForGood,  ///< That call and all later ones fail.
    Death,    ///< The process ends at that call with `kDeathExitCode`, as at a power cut.
};

inline constexpr int kDeathExitCode = 77;

/// While it lives, counts this thread's allocations, file operations or events made, and fails number `nth`
/// (from 1).
/// The out-of-memory handler retries, so an allocation that fails `Once` is normally cured.
class Fault {
public:
    static constexpr uint64_t kNever = UINT64_MAX;

    Fault(Resource resource, uint64_t nth, Failure failure = Failure::ForGood);

    /// Counts and fails only file operations of one kind.
    Fault(os::FileOperation only, uint64_t nth, Failure failure = Failure::ForGood);

    ~Fault();
    Fault(const Fault&) = delete;
    Fault& operator=(const Fault&) = delete;

    uint64_t Calls() const { return m_calls; }
    bool Struck() const { return m_calls >= m_nth; }

private:
    friend class TestSeam;
    bool Strikes();

    Resource m_resource;
    uint64_t m_nth;
    Failure m_failure;
    bool m_anyOperation = true;
    os::FileOperation m_only{};
    uint64_t m_calls = 0;
    Fault* m_outer;
};

/// While it lives, flushes do not wait for the disk, though they can still be failed. For tests that make
/// thousands of them.
class QuickFlushes {
public:
    QuickFlushes();
    ~QuickFlushes();
    QuickFlushes(const QuickFlushes&) = delete;
    QuickFlushes& operator=(const QuickFlushes&) = delete;
};

/// While it lives, the hot loops take their plain copies, as on a processor without BMI2 or carry-less
/// multiply, on every thread.
class PlainLoops {
public:
    PlainLoops();
    ~PlainLoops();
    PlainLoops(const PlainLoops&) = delete;
    PlainLoops& operator=(const PlainLoops&) = delete;
};

/// While it lives, every pooled string and handle that this thread makes counts as an allocation.
class FullPools {
public:
    FullPools();
    ~FullPools();
    FullPools(const FullPools&) = delete;
    FullPools& operator=(const FullPools&) = delete;
};

/// How many allocations `action` makes on this thread.
uint64_t CountAllocations(const std::function<void()>& action);

/// Runs `attempt` with its first call failing, then its second, and so on until one run meets no fault.
/// After each run, with the fault lifted, `check` is told whether it struck; it also restores the start
/// state.
void FailEachInTurn(Resource resource, Failure failure, const std::function<void()>& attempt,
                    const std::function<void(bool struck)>& check);

/// Blocks of the shared heap that are in use, on all threads.
int64_t LiveBlocks();

/// Moves the tick count and the wall clock forward for the rest of the process. Waits are not cut short.
void AdvanceClock(int64_t ms);

struct CaughtBox {
    std::basic_string<KivWChar> text;
    std::basic_string<KivWChar> caption;
    uint32_t style;
};

/// The message boxes shown since the last call. Each was answered with `kBoxAnswer`, and was also printed
/// to the standard error stream, where a death test can see it.
std::vector<CaughtBox> TakeMessageBoxes();

inline constexpr int kBoxAnswer = 1;

}  // namespace kiv::test
