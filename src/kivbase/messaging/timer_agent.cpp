#include "kivbase/messaging/timer_agent.h"

#include <algorithm>

#include "kivbase/core/global_pools.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/timer_async.h"
#include "kivbase/messaging/timer_manager.h"
#include "kivbase/system/clock.h"

namespace {

/// Ticks wrap and are compared by signed distance, so a longer interval would count as overdue.
constexpr uint32_t kLongestIntervalMs = INT32_MAX;

}  // namespace

void* KivTimerAgent::operator new(size_t) noexcept {
    GetKIVUtilGlobals()->Setup();
    return kiv::TimerAgentPool().Alloc();
}

void KivTimerAgent::operator delete(void* block) noexcept {
    kiv::TimerAgentPool().Free(block);
}

KivTimerAgent::KivTimerAgent(KivTimerAsync* owner, uint32_t intervalMs, bool oneShot)
    : TLockable(1),
      m_owner(owner),
      m_intervalMs(std::min(intervalMs, kLongestIntervalMs)),
      m_oneShot(oneShot) {
    if (m_owner) m_owner->Ref();
}

KivTimerAgent::~KivTimerAgent() {
    if (m_owner) m_owner->Unref();
}

void KivTimerAgent::Start() {
    m_dueTick = TIME_GetTickCount() + m_intervalMs;
    if (const auto manager = kiv::UseManager(&KIVUtilGlobals::GetLowResTimerMgr)) {
        manager->Schedule(*this);
        manager->SignalWork();
    }
}

void KivTimerAgent::OnTimeout() {
    if (m_owner) m_owner->OnTimeout();
    m_dueTick = TIME_GetTickCount() + m_intervalMs;
}
