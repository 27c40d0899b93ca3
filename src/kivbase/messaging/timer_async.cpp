#include "kivbase/messaging/timer_async.h"

#include <utility>

#include "kivbase/messaging/log_functions.h"
#include "kivbase/messaging/timer_agent.h"

namespace {

/// The agent may hold the last reference to its timer, so this comes last and outside the timer's lock.
void Retire(KivTimerAgent* agent) {
    if (!agent) return;
    agent->Stop();
    agent->Unref();
}

}  // namespace

KivTimerAsync::KivTimerAsync(const char* name, uint32_t intervalMs, bool oneShot)
    : TLockable(1), m_name(name), m_intervalMs(intervalMs), m_oneShot(oneShot) {}

KivTimerAsync::~KivTimerAsync() {
    if (m_dedicatedLoggerId != kNoLogger) Log_DeleteDedicatedFileLogger(m_dedicatedLoggerId);
}

void KivTimerAsync::Start() {
    Restart(nullptr);
}

void KivTimerAsync::SetInterval(uint32_t ms) {
    Restart(&ms);
}

void KivTimerAsync::Restart(const uint32_t* newIntervalMs) {
    KivTimerAgent* fresh = nullptr;
    KivTimerAgent* old = nullptr;
    TLocker<KivTimerAgent> keepAlive;  // Another thread may stop the timer as soon as the lock is free.
    {
        const kiv::LockGuard guard(m_agentLock);
        if (newIntervalMs) m_intervalMs = *newIntervalMs;
        fresh = new KivTimerAgent(this, m_intervalMs, m_oneShot);
        keepAlive.SetLockable(fresh);
        old = std::exchange(m_agent, fresh);
    }
    Retire(old);
    if (fresh) fresh->Start();
}

void KivTimerAsync::Stop() {
    KivTimerAgent* old = nullptr;
    {
        const kiv::LockGuard guard(m_agentLock);
        old = std::exchange(m_agent, nullptr);
    }
    Retire(old);
}

uint32_t KivTimerAsync::GetInterval() const {
    const kiv::LockGuard guard(m_agentLock);
    return m_intervalMs;
}
