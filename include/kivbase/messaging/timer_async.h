/// @file
/// The base of the low-resolution timers.
#pragma once

#include "kivbase/core/lockable.h"
#include "kivbase/core/locks.h"

class KivTimerAgent;

/// All timers expire on the one thread "LowResTimer", which rests 10 ms after each; a slow `OnTimeout`
/// delays the others. Any thread may start and stop a timer, also from its `OnTimeout`.
///
/// A timer begins with its creator's reference and goes only through `Unref`. Once started it keeps itself
/// alive until `Stop`, even as a one-shot that has fired. After a teardown it expires no more, until a
/// `Start` that follows a new set-up.
class KIVBASE_API KivTimerAsync : public TLockable<critSec>, public TLocker<CBaseLockable> {
public:
    /// Not started. `name` is not copied.
    KivTimerAsync(const char* name, uint32_t intervalMs, bool oneShot);

    /// Counts the interval from now. Without memory, or after teardown, it leaves the timer stopped.
    void Start();

    /// Does not wait for an expiry that is under way.
    void Stop();

    /// Starts the timer with a new interval, whether or not it ran. The longest that is honoured is
    /// 0x7FFFFFFF.
    void SetInterval(uint32_t ms);

    uint32_t GetInterval() const;
    const char* GetName() const { return m_name; }

    /// Called on the timer thread with no lock held.
    virtual void OnTimeout() = 0;

protected:
    static constexpr int32_t kNoLogger = -1;

    ~KivTimerAsync() override;

    /// The publisher id of a dedicated file logger that is to end with the timer.
    int32_t m_dedicatedLoggerId = kNoLogger;

private:
    void Restart(const uint32_t* newIntervalMs);

    critSec m_agentLock;  ///< Guards the agent pointer and the interval.
    KivTimerAgent* m_agent = nullptr;
    const char* m_name;
    uint32_t m_intervalMs;
    bool m_oneShot;
};
