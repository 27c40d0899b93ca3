/// @file
/// Running test code on other threads, and waiting for what they do.
#pragma once

#include <chrono>
#include <thread>
#include <vector>

namespace kiv::test {

/// Calls `body(0)` to `body(count - 1)` at once, each on a thread of its own, and waits for them.
template <class Body>
void RunOnThreads(int count, Body body) {
    std::vector<std::thread> threads;
    for (int index = 0; index < count; ++index) threads.emplace_back(body, index);
    for (std::thread& thread : threads) thread.join();
}

/// What `body` answers on another thread.
template <class Body>
auto OnAnotherThread(Body body) {
    decltype(body()) result{};
    RunOnThreads(1, [&](int) { result = body(); });
    return result;
}

/// Waits until `condition` holds. The limit is only there to turn a hang into a failure.
template <class Condition>
[[nodiscard]] bool Eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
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

}  // namespace kiv::test
