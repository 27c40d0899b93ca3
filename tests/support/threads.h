/// @file
/// Running test code on other threads, and waiting for what they do.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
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

/// Lets a fixed number of threads go on together, round after round. Built on a mutex and a condition, since
/// the standard barrier of the MinGW-w64 runtime at hand can miss a wake-up.
class RoundBarrier {
public:
    explicit RoundBarrier(int threads) : m_threads(threads) {}

    void ArriveAndWait() {
        std::unique_lock lock(m_lock);
        const long round = m_round;
        if (++m_arrived == m_threads) {
            m_arrived = 0;
            ++m_round;
            m_next.notify_all();
            return;
        }
        m_next.wait(lock, [&] { return m_round != round; });
    }

private:
    const int m_threads;
    int m_arrived = 0;
    long m_round = 0;
    std::mutex m_lock;
    std::condition_variable m_next;
};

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
