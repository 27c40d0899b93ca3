/*
 * Times the delivery of one message to 64 registered listeners, against copying a list of
 * std::function under a mutex and calling the copy. Both sides call the same Receive, so the
 * difference lies in the dispatch itself.
 */
#include <benchmark/benchmark.h>

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "kivbase/messaging/callback_listener.h"
#include "kivbase/messaging/callbacks.h"
#include "support/speed_target.h"

namespace {

constexpr EMsgID kMsg{100};

void Receive(EMsgID id, const CBDataBase*) {
    benchmark::DoNotOptimize(id);
}

void Dispatch(benchmark::State& state) {
    std::deque<SimpleCallbackListener> listeners;
    // A deque builds each listener in place and does not move it as more are added.
    for (int i = 0; i < state.range(0); ++i) listeners.emplace_back(Receive, &kMsg, 1);
    for (auto _ : state) DKIV_InvokeCallback(kMsg);
}
BENCHMARK(Dispatch)->Arg(64);

/// The usual way to call out with no lock held, which does not protect a listener that is leaving.
void DispatchCopiedFunctions(benchmark::State& state) {
    using Functions = std::vector<std::function<void(EMsgID, const CBDataBase*)>>;
    const Functions listeners(state.range(0), Receive);
    std::mutex lock;
    for (auto _ : state) {
        std::unique_lock guard(lock);
        // Copying under the lock is part of the measured cost; the calls follow after the unlock.
        const Functions copy = listeners;
        guard.unlock();
        for (const auto& listener : copy) listener(kMsg, nullptr);
    }
}
BENCHMARK(DispatchCopiedFunctions)->Arg(64);

const kiv::bench::SpeedTarget kDispatch("Dispatch to 64 listeners / copied std::function list", "Dispatch/64",
                                        "DispatchCopiedFunctions/64", kiv::bench::SpeedTarget::kNoLimit);

}  // namespace
