/// @file
/// A pool of engines that are costly to build.
#pragma once

#include <algorithm>
#include <array>

#include "kivbase/core/semaphore.h"
#include "kivbase/messaging/callback_listener.h"

namespace kiv {

/// Keeps idle engines for the next caller, hands out at most `kMax` at once, and frees the idle ones when
/// memory runs short. Any thread may call. No engine is built or waited for under the lock, and nothing is
/// allocated under it, so the out-of-memory handler can always get in.
template <class T, uint32_t kMax>
class ResourceMgr final : public CallbackListener {
public:
    using Engine = T;

    /// Builds an engine that `Delete` can free, or answers null.
    using Factory = T* (*)();

    explicit ResourceMgr(Factory build)
        : CallbackListener(RegisterLater{}, kMessages.data(), kMessages.size(), 0), m_build(build) {
        Register();
    }

    /// No engine may be out.
    ~ResourceMgr() override {
        UnregisterAndWait();
        DeleteIdle();
    }

    /// An engine for the caller's use alone, or null when one cannot be built. Waits without limit while
    /// all are out.
    T* Acquire() {
        T* engine = nullptr;
        while (!TryReserve(engine)) m_changes.Wait();
        if (!engine) engine = m_build();
        if (!engine) EndReservation();
        return engine;
    }

    /// Null is ignored.
    void Release(T* engine) {
        if (!engine) return;
        const LockGuard guard(m_lock);
        if (m_idleCount == kMax) return Delete(engine);
        m_idle[m_idleCount++] = engine;
        EndReservation();
    }

    /// Also forgets the engines that are out, so the limit can be passed until they have come back.
    void OnCallback(EMsgID, const CBDataBase*) override {
        const LockGuard guard(m_lock);
        DeleteIdle();
        m_handedOut = 0;
        m_changes.Post();
    }

private:
    static constexpr std::array<EMsgID, 2> kMessages = {EMsgOutOfMemory, EMsgFreeMemory};

    /// False when the caller must wait. Otherwise `engine` is the longest idle one, or null if the caller is
    /// to build one.
    bool TryReserve(T*& engine) {
        const LockGuard guard(m_lock);
        if (m_idleCount > 0) {
            engine = m_idle.front();
            std::copy(m_idle.begin() + 1, m_idle.end(), m_idle.begin());
            --m_idleCount;
        }
        const bool reserved = engine || m_handedOut < kMax;
        if (reserved) ++m_handedOut;
        // Stale permits would make waiters spin. Any that is dropped too early is made up for, because
        // some caller now holds a reservation and will post when it ends.
        if (m_idleCount == 0) m_changes.ResetCount();
        return reserved;
    }

    void EndReservation() {
        const LockGuard guard(m_lock);
        if (m_handedOut > 0) --m_handedOut;
        m_changes.Post();
    }

    void DeleteIdle() {
        while (m_idleCount > 0) Delete(m_idle[--m_idleCount]);
    }

    const Factory m_build;
    critSec m_lock;
    std::array<T*, kMax> m_idle{};
    uint32_t m_idleCount = 0;
    uint32_t m_handedOut = 0;
    TSem<critSec> m_changes;  ///< A permit tells one waiter to try again. Its lock is taken inside ours.
};

}  // namespace kiv
