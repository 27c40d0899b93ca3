/// @file
/// Waiting for other threads in tests, without guessing how long they need.
#pragma once

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace kiv::test {

/// Polls until `condition` holds. False only after a time that no working code needs on a loaded machine.
template <class Condition>
[[nodiscard]] bool Eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// Gives another thread the chance to do what it must not. A busy machine makes the test milder, never red.
inline void GiveOthersAChance() {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

/// Runs `work(index)` on `count` threads at once and waits for all of them.
inline void OnThreads(int count, const std::function<void(int)>& work) {
    std::vector<std::jthread> threads;
    for (int index = 0; index < count; ++index) threads.emplace_back(work, index);
}

}  // namespace kiv::test
