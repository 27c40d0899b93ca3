/*
 * Supplies non-negative pseudo-random integers from one table of 32 words shared by all threads.
 * The thread id picks the word to step, and one lock covers the step and the mixing, since the
 * neighbouring words may be other threads' own.
 */
#include <array>
#include <chrono>
#include <random>

#include "kivbase/core/immortal.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/os/thread.h"

namespace {

/// One component of a combined Tausworthe generator.
struct Component {
    int feedbackShift;
    int dropShift;
    uint32_t mask;
    int keepShift;

    uint32_t Step(uint32_t word) const {
        return ((word & mask) << keepShift) ^ (((word << feedbackShift) ^ word) >> dropShift);
    }
};

constexpr std::array<Component, 4> kComponents{{
    {6, 13, 0xFFFFFFFE, 18},
    {2, 27, 0xFFFFFFF8, 2},
    {13, 21, 0xFFFFFFF0, 7},
    {3, 12, 0xFFFFFF80, 13},
}};

/// Each thread steps the word of its own id, and mixes in the next three.
class CRandState : public TCompactSync<critSec> {
public:
    CRandState() {
        const auto now = static_cast<uintptr_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::minstd_rand seeder(static_cast<uint32_t>(now ^ reinterpret_cast<uintptr_t>(this)) ^
                                kiv::os::CurrentThreadId());
        for (uint32_t& word : m_words) word = static_cast<uint32_t>(seeder());
    }

    uint32_t Next(uint32_t thread) {
        const kiv::LockGuard guard(*this);
        // The table size is a multiple of the four components, so a word is stepped by the same
        // component each time. Thread 33 steps word 1 with component 1, then mixes in words 2, 3
        // and 4.
        Word(thread) = kComponents[thread % kComponents.size()].Step(Word(thread));
        return Word(thread) ^ Word(thread + 1) ^ Word(thread + 2) ^ Word(thread + 3);
    }

private:
    uint32_t& Word(uint32_t index) { return m_words[index % m_words.size()]; }

    std::array<uint32_t, 32> m_words;
};

}  // namespace

int KIVRand() {
    static kiv::Immortal<CRandState> state;
    const auto value = static_cast<int32_t>(state->Next(kiv::os::CurrentThreadId()));
    // INT32_MIN has no positive counterpart, so std::abs could not represent its result.
    return value == INT32_MIN ? 0 : std::abs(value);
}
