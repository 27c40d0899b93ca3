/// @file
/// An event in one futex word. It holds no lock, so it works in shared memory, may be set from a signal
/// handler, and survives a waiter that is killed.
#pragma once

#include <atomic>
#include <cstdint>

namespace kiv::os {

class FutexEvent {
public:
    explicit FutexEvent(bool manualReset) : m_manualReset(manualReset) {}

    /// False when the time ran out.
    bool Wait(uint32_t ms);

    /// A waiter that this wakes may destroy the event before the call returns.
    void Set();

    void Reset() { m_word.fetch_and(~kSet); }

private:
    static constexpr uint32_t kSet = 1;
    static constexpr uint32_t kHasWaiters = 2;
    static constexpr uint32_t kGeneration = 4;  ///< The bits from here up count the calls of `Set`.

    bool TryTake(uint32_t& word, uint32_t firstWord);

    std::atomic<uint32_t> m_word{0};
    const bool m_manualReset;
};

}  // namespace kiv::os
