#include "kivbase/messaging/timer_manager.h"

#include <algorithm>

#include "kivbase/core/util_globals.h"
#include "kivbase/system/clock.h"

namespace {

constexpr uint32_t kScheduleChunk = 32;

/// Negative when overdue. Right across the wrap of the tick count.
int32_t MsUntilDue(const KivTimerAgent& agent, uint32_t now) {
    return static_cast<int32_t>(agent.NextTick() - now);
}

}  // namespace

CKivLowResTimerMgr::CKivLowResTimerMgr()
    : ListMgr_TS_RC(kScheduleChunk, true),
      CWorkerThread("LowResTimer", kThreadPriorityNormal, kLibraryStackSize),
      m_wake(/*manualReset=*/false, nullptr) {
    Start(false);
}

CKivLowResTimerMgr::~CKivLowResTimerMgr() {
    Stop(true);
    // Released while the manager is whole, and unlisted: a timer's destructor may start another timer.
    while (KivTimerAgent* agent = Count() > 0 ? Last() : nullptr) {
        DeleteAt(Count() - 1);
        agent->Unref();
    }
}

bool CKivLowResTimerMgr::SignalWork() {
    m_wake.SignalEvent(true);
    return true;
}

bool CKivLowResTimerMgr::WaitForWork() {
    m_lastWait = m_wake.WaitForEvent(m_nextWaitMs);
    return true;
}

bool CKivLowResTimerMgr::ThreadInit() {
    StaticDataHolder::MarkLibraryWorker(GetKIVUtilGlobals());
    return true;
}

bool CKivLowResTimerMgr::ThreadDoWork() {
    if (KivTimerAgent* agent = TakeDueAgent()) {
        if (agent->IsActive()) {
            agent->OnTimeout();
            if (agent->IsRepeat()) Schedule(*agent);
        }
        agent->Unref();
    }
    DropInactiveAgents();
    PlanNextWait();
    return true;
}

void CKivLowResTimerMgr::Schedule(KivTimerAgent& agent) {
    const kiv::LockGuard guard(*this);
    Add(agent);
    SignalChange();
}

/// The head, with the list's reference, if its time has come. After a time-out the wait has said so, though
/// the coarser tick count may lag. After a wake-up the tick count decides, or a stream of starts would keep
/// every timer from firing.
KivTimerAgent* CKivLowResTimerMgr::TakeDueAgent() {
    const kiv::LockGuard guard(*this);
    if (Count() == 0) return nullptr;
    KivTimerAgent* head = *begin();
    if (m_lastWait != kKivWaitTimedOut && MsUntilDue(*head, TIME_GetTickCount()) > 0) return nullptr;
    DeleteAt(0);
    SignalChange();
    return head;
}

void CKivLowResTimerMgr::DropInactiveAgents() {
    TVector<KivTimerAgent*> dropped;
    dropped.SetPrivate(true);  // Without memory an agent just waits for a later pass.
    {
        const kiv::LockGuard guard(*this);
        const auto drop = [&](KivTimerAgent* agent) { return !agent->IsActive() && dropped.Add(agent) > 0; };
        TVector::SetCount(std::remove_if(begin(), end(), drop) - begin());
        if (dropped.Count() > 0) SignalChange();
    }
    // Outside the lock, since an agent may take its timer, the host's object, with it.
    for (KivTimerAgent* agent : dropped) agent->Unref();
}

/// Brings the agent that is due first to the head. The others keep their order, so ties go by age.
void CKivLowResTimerMgr::PlanNextWait() {
    const kiv::LockGuard guard(*this);
    m_nextWaitMs = kKivWaitForever;
    if (Count() == 0) return;
    const uint32_t now = TIME_GetTickCount();
    KivTimerAgent** first = std::min_element(begin(), end(), [now](const auto* a, const auto* b) {
        return MsUntilDue(*a, now) < MsUntilDue(*b, now);
    });
    m_nextWaitMs = std::max(MsUntilDue(**first, now), 0);
    std::rotate(begin(), first, first + 1);
}
