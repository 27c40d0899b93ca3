#include "kivbase/os/posix/futex_event.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>

#include "kivbase/core/types.h"

namespace kiv::os {
namespace {

timespec DeadlineAfter(uint32_t ms) {
    constexpr int64_t kNsPerMs = 1'000'000;
    constexpr int64_t kNsPerSecond = 1'000'000'000;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t ns = now.tv_nsec + ms * kNsPerMs;
    return {now.tv_sec + ns / kNsPerSecond, ns % kNsPerSecond};
}

/// Sleeps while the word holds `expected`. False when the deadline, if there is one, has passed.
bool SleepOn(std::atomic<uint32_t>* word, uint32_t expected, const timespec* deadline) {
    return syscall(SYS_futex, word, FUTEX_WAIT_BITSET, expected, deadline, nullptr, FUTEX_BITSET_MATCH_ANY) ==
               0 ||
           errno != ETIMEDOUT;
}

}  // namespace

bool FutexEvent::TryTake(uint32_t& word, uint32_t firstWord) {
    // A manual-reset event releases those who were waiting even if it is reset before they wake.
    if (m_manualReset) return (word & kSet) || word / kGeneration != firstWord / kGeneration;
    while (word & kSet) {
        if (m_word.compare_exchange_weak(word, word & ~kSet)) return true;
    }
    return false;
}

bool FutexEvent::Wait(uint32_t ms) {
    const uint32_t firstWord = m_word.load();
    uint32_t word = firstWord;
    if (TryTake(word, firstWord)) return true;
    if (ms == 0) return false;

    const timespec deadline = DeadlineAfter(ms);
    for (bool inTime = true; inTime;) {
        if (m_word.compare_exchange_strong(word, word | kHasWaiters)) {
            inTime = SleepOn(&m_word, word | kHasWaiters, ms == kKivWaitForever ? nullptr : &deadline);
            word = m_word.load();
        }
        if (TryTake(word, firstWord)) return true;
    }
    return false;
}

void FutexEvent::Set() {
    uint32_t word = m_word.load();
    while (!m_word.compare_exchange_weak(word, ((word + kGeneration) | kSet) & ~kHasWaiters)) {
    }
    if (word & kHasWaiters) syscall(SYS_futex, &m_word, FUTEX_WAKE, INT_MAX);
}

}  // namespace kiv::os
