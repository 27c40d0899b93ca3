/// @file
/// An entry of the timer thread's schedule.
#pragma once

#include <atomic>

#include "kivbase/core/lockable.h"
#include "kivbase/core/locks.h"

class KivTimerAsync;

/// Each start of a timer makes a new agent, so a restart never has to reach into the schedule: the old agent
/// is marked inactive and dropped by the timer thread. An agent begins with its creator's reference.
class KIVBASE_API KivTimerAgent final : public TLockable<critSec>, public TLocker<CBaseLockable> {
public:
    /// Agents live in a block pool. Null when there is no memory, and after teardown.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    /// Active; holds a reference to `owner`.
    KivTimerAgent(KivTimerAsync* owner, uint32_t intervalMs, bool oneShot);

    /// Enters the schedule, due one interval from now.
    void Start();

    void Stop() { m_active = false; }

    /// Calls the owner, and is then due one interval later.
    void OnTimeout();

    bool IsActive() const { return m_active; }
    bool IsRepeat() const { return !m_oneShot; }
    uint32_t NextTick() const { return m_dueTick; }

private:
    /// Every pointer list names this function, though the schedule only ever calls `Unref`.
    friend void kiv::Delete<>(KivTimerAgent*);

    ~KivTimerAgent() override;

    KivTimerAsync* m_owner;
    std::atomic<uint32_t> m_dueTick = 0;
    uint32_t m_intervalMs;
    bool m_oneShot;
    std::atomic<bool> m_active = true;
};
