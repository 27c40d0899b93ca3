// What the libraries' threads cost while there is nothing to do, against one thread that spins.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "kivbase/messaging/log_functions.h"
#include "kivbase/typeahead/search_handle.h"
#include "support/speed_target.h"

namespace kiv::bench {
namespace {

constexpr std::chrono::milliseconds kWatchTime{200};
constexpr const char* kCounter = "processor ms";

/// The processor time that the whole process takes while this thread sleeps.
void Watch(benchmark::State& state) {
    const std::clock_t start = std::clock();
    for (auto _ : state) std::this_thread::sleep_for(kWatchTime);
    const double usedMs = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    state.counters[kCounter] = benchmark::Counter(usedMs, benchmark::Counter::kAvgIterations);
}

void IdleLibraries(benchmark::State& state) {
    Log_Publish(eLogPublisherGeneral, eLogLevelInfo, "idle_bench.cpp", __LINE__, "the last work");
    TypeAheadSearchHandle handle(EMsgID{kKivMessageCount}, kSearchAsync);
    handle.StartSearch("", true);
    Watch(state);
}

void SpinningThread(benchmark::State& state) {
    const std::jthread spinner([](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
        }
    });
    Watch(state);
}

BENCHMARK(IdleLibraries)->UseRealTime();
BENCHMARK(SpinningThread)->UseRealTime();

const SpeedTarget kIdle("Processor time of an idle process / a spinning thread", "IdleLibraries",
                        "SpinningThread", 0.01, kCounter);

}  // namespace
}  // namespace kiv::bench
