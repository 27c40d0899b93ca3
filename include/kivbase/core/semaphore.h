/// @file
/// A counting semaphore that serves its waiters in order of arrival.
#pragma once

#include "kivbase/core/locks.h"

/// One waiting thread in a semaphore's chain.
template <class L>
struct KivEventChain : event {
    KivEventChain* next = nullptr;
};

namespace kiv {

/// The pool of waiter nodes, which answers null unless `kivbase` is set up, and never runs the
/// out-of-memory handler.
KIVBASE_API void* AllocPooledWaiter();
KIVBASE_API void FreePooledWaiter(void* node);

/// For a waiter that could get no event: calls `take` now and then until it answers true, for at most `ms`
/// (`kKivWaitForever`: no limit). Answers 1 when it did, 0 when the time ran out.
KIVBASE_API int PollForCount(bool (*take)(void* semaphore), void* semaphore, uint32_t ms);

}  // namespace kiv

/// Storage for one node, or null: from the pool for `critSec`, from the heap for the other locks.
template <class L>
void* AllocEventChain() {
    return std::is_same_v<L, critSec> ? kiv::AllocPooledWaiter() : Mem_Malloc(sizeof(KivEventChain<L>));
}

template <class L>
void FreeEventChain(void* node) {
    std::is_same_v<L, critSec> ? kiv::FreePooledWaiter(node) : Mem_Free(node);
}

/// The count starts at 0 and stops at 0xFFFFFFFF. No thread may be waiting when it is destroyed.
template <class L = critSec>
class TSem : public TCompactSync<L> {
public:
    /// Takes one count within `ms`: 1 when it did, 0 when none came in time, -1 when the wait failed.
    int TimedWait(uint32_t ms) {
        if (TryTake()) return kKivWaitSignalled;
        if (ms == 0) return kKivWaitTimedOut;

        // The stack is the last resort: a thread that is killed leaves its node in the chain.
        alignas(Waiter) unsigned char onStack[sizeof(Waiter)];
        void* pooled = AllocEventChain<L>();
        Waiter* waiter = ::new (pooled ? pooled : onStack) Waiter;
        // Without an event, as when the process has run out of handles, it looks for a count now and then.
        const int result = waiter->Handle() ? WaitInLine(*waiter, ms) : kiv::PollForCount(&TakeFor, this, ms);
        waiter->~Waiter();
        if (pooled) FreeEventChain<L>(pooled);
        return result;
    }

    /// Returns only with a count.
    void Wait() {
        while (TimedWait(kKivWaitForever) != kKivWaitSignalled) {
        }
    }

    /// Adds counts, handing one to each waiter before any is left over.
    void Post(uint32_t counts = 1) {
        const kiv::LockGuard guard(*this);
        for (; counts > 0 && m_chain; --counts) std::exchange(m_chain, m_chain->next)->SignalEvent();
        m_count = counts > UINT32_MAX - m_count ? UINT32_MAX : m_count + counts;
    }

    /// The counts that nobody has taken.
    uint32_t Count() const {
        const kiv::LockGuard guard(*this);
        return m_count;
    }

    /// Drops them.
    void ResetCount() {
        const kiv::LockGuard guard(*this);
        m_count = 0;
    }

private:
    using Waiter = KivEventChain<L>;

    static bool TakeFor(void* semaphore) { return static_cast<TSem*>(semaphore)->TryTake(); }

    bool TryTake() {
        const kiv::LockGuard guard(*this);
        if (m_count == 0) return false;
        --m_count;
        return true;
    }

    int WaitInLine(Waiter& waiter, uint32_t ms) {
        {
            const kiv::LockGuard guard(*this);
            if (TryTake()) return kKivWaitSignalled;
            AppendWaiter(waiter);
        }
        const int result = waiter.WaitForEvent(ms);

        // A waiter that is no longer in the chain was served, even if its time ran out meanwhile. Taking
        // the lock also lets the post finish, so the caller may go on to destroy the semaphore.
        const kiv::LockGuard guard(*this);
        return result != kKivWaitSignalled && RemoveWaiter(waiter) ? result : kKivWaitSignalled;
    }

    void AppendWaiter(Waiter& waiter) { *LinkTo(nullptr) = &waiter; }

    bool RemoveWaiter(Waiter& waiter) {
        Waiter** link = LinkTo(&waiter);
        if (!*link) return false;
        *link = waiter.next;
        return true;
    }

    /// The pointer that points at `waiter`, or the null one at the end of the chain.
    Waiter** LinkTo(const Waiter* waiter) {
        Waiter** link = &m_chain;
        while (*link && *link != waiter) link = &(*link)->next;
        return link;
    }

    uint32_t m_count = 0;  ///< Zero while anybody waits.
    Waiter* m_chain = nullptr;
};
