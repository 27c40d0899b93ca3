/*
 * Answers what the libraries ask of the seam, from state that scoped objects set. Faults and full
 * pools are kept per thread, while the other switches, the clock offset and the block count are
 * shared by all threads. The switches are counters, so scopes may nest and the last one to end
 * turns the effect off.
 */
#include "support/seam.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "kivbase/os/process_exit.h"

namespace kiv::test {
namespace {

// The innermost fault for each Resource on this thread, or null; the size must match that enum.
thread_local Fault* t_faults[3];
thread_local int t_fullPools;
std::atomic<int64_t> g_liveBlocks;
std::atomic<int64_t> g_clockOffset;
std::atomic<int> g_quickFlushes;
std::atomic<int> g_plainLoops;

struct Boxes {
    std::mutex lock;
    std::vector<CaughtBox> caught;
};

/// Never destroyed: the libraries' exit handlers run after this program's.
Boxes& TheBoxes() {
    static auto* boxes = new Boxes;
    return *boxes;
}

Fault*& ActiveFault(Resource resource) {
    return t_faults[static_cast<int>(resource)];
}

std::string Printable(const std::basic_string<KivWChar>& text) {
    std::string ascii;
    for (const KivWChar unit : text) ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
    return ascii;
}

}  // namespace

// Outside the unnamed namespace, for Fault names this class as its friend.
class TestSeam final : public os::Seam {
    bool FailAllocation(size_t) override {
        Fault* fault = ActiveFault(Resource::Allocation);
        return fault && fault->Strikes();
    }

    bool PoolsAreFull() override { return t_fullPools > 0; }

    bool FailHandle() override {
        Fault* fault = ActiveFault(Resource::Handle);
        return fault && fault->Strikes();
    }

    void CountBlocks(int change) override { g_liveBlocks.fetch_add(change, std::memory_order_relaxed); }

    bool FailFileOperation(os::FileOperation operation) override {
        Fault* fault = ActiveFault(Resource::File);
        // Strikes comes last because it counts: an operation of another kind must not use up a
        // number.
        return fault && (fault->m_anyOperation || fault->m_only == operation) && fault->Strikes();
    }

    bool SkipCommit() override { return g_quickFlushes > 0; }

    bool HidesProcessorExtensions() const override { return g_plainLoops > 0; }

    int64_t ClockOffsetMs() override { return g_clockOffset.load(std::memory_order_relaxed); }

    int ShowMessageBox(const KivWChar* text, const KivWChar* caption, uint32_t style) override {
        const CaughtBox box{text, caption, style};
        std::fprintf(stderr, "box %u [%s] %s\n", style, Printable(box.caption).c_str(),
                     Printable(box.text).c_str());
        std::fflush(stderr);
        const std::lock_guard guard(TheBoxes().lock);
        TheBoxes().caught.push_back(box);
        return kBoxAnswer;
    }
};

void InstallTestSeam() {
    static constinit TestSeam seam;
    os::InstallSeam(&seam);
}

// Hides an outer fault of the same resource, whose count stands still until this one ends.
Fault::Fault(Resource resource, uint64_t nth, Failure failure)
    : m_resource(resource),
      m_nth(nth),
      m_failure(failure),
      m_outer(std::exchange(ActiveFault(resource), this)) {}

Fault::Fault(os::FileOperation only, uint64_t nth, Failure failure) : Fault(Resource::File, nth, failure) {
    m_anyOperation = false;
    m_only = only;
}

// Must run on the thread that made the fault, innermost first, since the slot is per thread and
// gets the outer fault back.
Fault::~Fault() {
    ActiveFault(m_resource) = m_outer;
}

// With m_nth 3, calls 1 and 2 pass and call 3 fails; call 4 fails only for ForGood. Calls that
// pass are counted too.
bool Fault::Strikes() {
    if (++m_calls < m_nth) return false;
    if (m_failure == Failure::Death) os::ExitAtOnce(kDeathExitCode);
    return m_calls == m_nth || m_failure == Failure::ForGood;
}

QuickFlushes::QuickFlushes() {
    ++g_quickFlushes;
}

QuickFlushes::~QuickFlushes() {
    --g_quickFlushes;
}

PlainLoops::PlainLoops() {
    ++g_plainLoops;
}

PlainLoops::~PlainLoops() {
    --g_plainLoops;
}

FullPools::FullPools() {
    ++t_fullPools;
}

FullPools::~FullPools() {
    --t_fullPools;
}

uint64_t CountAllocations(const std::function<void()>& action) {
    const Fault counter(Resource::Allocation, Fault::kNever);
    action();
    return counter.Calls();
}

// An attempt that makes three such calls when nothing fails runs four times: struck for 1 to 3,
// then once without a fault, which ends the loop. Failure::Death does not fit here, for it would
// end this process.
void FailEachInTurn(Resource resource, Failure failure, const std::function<void()>& attempt,
                    const std::function<void(bool struck)>& check) {
    for (uint64_t nth = 1; !testing::Test::HasFailure(); ++nth) {
        SCOPED_TRACE("failing call " + std::to_string(nth));
        bool struck = false;
        {
            // The fault ends with this block, so that check runs without it; struck must be read
            // before that.
            const Fault fault(resource, nth, failure);
            attempt();
            struck = fault.Struck();
        }
        check(struck);
        if (!struck) {
            EXPECT_GT(nth, 1u) << "the attempt made no call that could fail";
            return;
        }
    }
}

int64_t LiveBlocks() {
    return g_liveBlocks.load(std::memory_order_relaxed);
}

void AdvanceClock(int64_t ms) {
    g_clockOffset.fetch_add(ms, std::memory_order_relaxed);
}

// Empties the list under the lock, so each box is handed out once.
std::vector<CaughtBox> TakeMessageBoxes() {
    const std::lock_guard guard(TheBoxes().lock);
    return std::exchange(TheBoxes().caught, {});
}

}  // namespace kiv::test
