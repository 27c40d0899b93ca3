/// @file
/// The schedule of the low-resolution timers and the thread that works it. `GetLowResTimerMgr` answers it.
#pragma once

#include "kivbase/core/locked_list.h"
#include "kivbase/core/worker_thread.h"
#include "kivbase/messaging/timer_agent.h"

/// The list's head is the agent that the thread is waiting for. Each pass fires at most that one.
class KIVBASE_API CKivLowResTimerMgr : public ListMgr_TS_RC<KivTimerAgent, critSec, 1>, public CWorkerThread {
public:
    /// Starts the thread.
    CKivLowResTimerMgr();
    ~CKivLowResTimerMgr() override;

    /// Makes the thread look at the schedule and the clock again.
    bool SignalWork() override;

    bool WaitForWork() override;
    bool ThreadDoWork() override;

    /// Marks the thread as one that `kivbase`'s teardown stops.
    bool ThreadInit() override;

private:
    friend class KivTimerAgent;

    void Schedule(KivTimerAgent& agent);
    KivTimerAgent* TakeDueAgent();
    void DropInactiveAgents();
    void PlanNextWait();

    uint32_t m_nextWaitMs = kKivWaitForever;
    event m_wake;
    int m_lastWait = kKivWaitSignalled;
};
