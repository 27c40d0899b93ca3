/*
 * Times the ranking of type-ahead results and what a keystroke costs the calling thread.
 * RankResults hands results to a handle that observes its sources, and then times NumResults
 * alone. Keystroke adds a slow source to an asynchronous handle and times StartSearch, either
 * while a search runs or with the wait for one included. The source's searching flag tells it when
 * there is a search to interrupt.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "kivbase/typeahead/search_handle.h"
#include "kivbase/typeahead/typed_result.h"
#include "support/speed_target.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr EMsgID kSilent{250};
constexpr TypeAheadSourceID kRecents{11};
constexpr TypeAheadSourceID kStreets{2};

/// Its search takes 100 ms, and looks at the cancel flag all the while.
struct Source : TTypeAheadSource<KIVustring> {
    explicit Source(TypeAheadSourceID id) : TTypeAheadSource(id) {}
    using TTypeAheadSource::AddResult;

    void Search(const KIVustring&) override {
        searching = true;
        for (const auto end = Clock::now() + 100ms; Clock::now() < end && !IsCanceled();)
            std::this_thread::yield();
        searching = false;
    }

    // Written by the thread that searches and polled by Keystroke, so it has to be atomic.
    std::atomic<bool> searching = false;
};

/// Half of the results are recent entries, each of which has the rest searched for its full result.
void RankResults(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Source recents(kRecents), streets(kStreets);
    TypeAheadSearchHandle handle(kSilent, kSearchSync);
    handle.SetSmartSort(true);
    handle.StartSearch("st", true);
    std::mt19937 random(1);
    for (int i = 0; i < count; ++i) {
        Source& source = i % 2 ? recents : streets;
        source.SetObserver(&handle);
        // For 1,000 results the numbers run from 0 to 3999, so only some of the displays are the
        // same.
        const KIVustring display = KIVustring::ultoa(random() % (4 * count)) + " Main Street";
        source.AddResult(display, "pin", random() % 4, "", false);
    }
    uint32_t sync = 0;
    const auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(handle.NumResults(++sync));
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    // Divides by n log2 n, about 9,966 for 1,000 results and 132,877 for 10,000, so the two
    // figures match if the cost grows that way. A quadratic cost would make their ratio about 7.5.
    state.counters["ns/(n log n)"] = elapsed.count() / state.iterations() / (count * std::log2(count));
}
BENCHMARK(RankResults)->Arg(1000)->Arg(10000);

/// The time that the host's thread spends in a keystroke, which comes during a search or waits for one.
void Keystroke(benchmark::State& state, bool wait) {
    // Declared before the handle, which is given its address, so that it is destroyed after the
    // handle.
    Source source(kStreets);
    TypeAheadSearchHandle handle(kSilent, kSearchAsync);
    handle.GetSourceAdder().AddSource(&source);
    // Gives the first pass a search to interrupt; after that, each pass starts the one for the
    // next.
    handle.StartSearch("a", false);
    for (auto _ : state) {
        while (!wait && !source.searching) std::this_thread::yield();
        // The clock starts only here, so the wait for the search to begin is not measured.
        const auto start = Clock::now();
        handle.StartSearch("a", wait);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK_CAPTURE(Keystroke, Interrupting, false)->UseManualTime()->Iterations(50);
BENCHMARK_CAPTURE(Keystroke, WholeSearch, true)->UseManualTime()->Iterations(3);

const kiv::bench::SpeedTarget kRanking("Type-ahead ranking per n log n, 10,000 results / 1,000",
                                       "RankResults/10000", "RankResults/1000", 1.5, "ns/(n log n)");
const kiv::bench::SpeedTarget kKeystroke("Keystroke during a search / the whole search",
                                         "Keystroke/Interrupting", "Keystroke/WholeSearch", 0.1);

}  // namespace
