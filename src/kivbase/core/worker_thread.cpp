#include "kivbase/core/worker_thread.h"

#include "kivbase/core/new_thread.h"
#include "kivbase/os/thread.h"

namespace {

/// Waits for the worker are cut into slices, so that a thread that died is noticed.
constexpr int kPollMs = 10;
constexpr uint32_t kRestMs = 10;

}  // namespace

/// Holds the token for one call of the owner's, if that call waits and the worker can give it up.
class CWorkerThread::Token {
public:
    Token(CWorkerThread& worker, bool wait) : m_worker(worker) {
        if (!wait || worker.IsCurrentThread()) return;
        ++worker.m_callersWaiting;
        m_held = worker.TryStateWait(worker.m_action);
        --worker.m_callersWaiting;
    }
    ~Token() {
        if (m_held) m_worker.ActionExit();
    }
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;

    bool Held() const { return m_held; }

private:
    CWorkerThread& m_worker;
    bool m_held = false;
};

CWorkerThread::CWorkerThread(const char* name, eKivThreadPriority priority, int stackSize)
    : m_name(name), m_priority(priority), m_stackSize(stackSize) {
    ActionExit();
}

CWorkerThread::~CWorkerThread() {
    RWinThread* thread = m_thread.load();
    if (!thread) return;
    while (!IsCurrentThread() && thread->WaitForCompletion(kPollMs) == kKivWaitTimedOut) {
    }
    thread->Release(!IsCurrentThread(), true, 0);
}

// Made on demand, since a worker that is never used costs a whole thread otherwise.
RWinThread* CWorkerThread::MadeThread() {
    if (RWinThread* thread = m_thread.load()) return thread;
    const kiv::LockGuard guard(m_making);
    if (!m_madeOnce.exchange(true)) {
        const KivThreadFunction entry = [](void* self) {
            return static_cast<CWorkerThread*>(self)->ThreadFunc();
        };
        m_thread = kiv::NewThread(m_name, entry, this, m_priority, m_stackSize, true);
    }
    return m_thread.load();
}

void CWorkerThread::Relinquish() {
    kiv::os::SleepMs(kRestMs);
}

bool CWorkerThread::Start(bool wait) {
    const Token token(*this, wait);
    m_run.SignalEvent();
    TryThreadStart();
    return true;
}

bool CWorkerThread::Pause(bool wait) {
    const Token token(*this, wait);
    m_run.ClearEvent();
    if (m_stop) m_run.SignalEvent();          // tested afterwards, or a `Stop` in between would wait for ever
    return TryThreadStart() && token.Held();  // whoever holds the token knows that no unit runs
}

bool CWorkerThread::Stop(bool wait) {
    const Token token(*this, wait);
    m_stop = true;
    m_run.SignalEvent();
    SignalWork();
    return TryThreadStart() && token.Held() && TryStateWait(m_stopped);
}

bool CWorkerThread::IsRunning() const {
    RWinThread* thread = m_thread.load();
    return thread && thread->IsRunning();
}

bool CWorkerThread::IsCurrentThread() const {
    RWinThread* thread = m_thread.load();
    return thread && thread->ThreadId() == GetThreadID() &&
           thread->IsRunning();  // an ended thread's id is reused
}

int CWorkerThread::ThreadFunc() {
    ThreadInit();
    while (!m_stop) {
        m_run.WaitForEvent(kKivWaitForever);
        if (m_stop) break;
        WaitForWork();
        if (m_stop) break;

        if (!TryDoUnit()) {
            SignalWork();  // so that the work is seen again
            kiv::os::SleepMs(0);
        } else if (MayWork()) {
            Relinquish();
        }
    }
    ThreadCleanup();
    m_stopped.SignalEvent();
    return 0;
}

bool CWorkerThread::MayWork() const {
    return !m_stop && m_run.WaitForEvent(0) == kKivWaitSignalled;
}

bool CWorkerThread::TryDoUnit() {
    if (m_callersWaiting > 0 || !ActionEnter(0)) return false;
    const bool mayWork = MayWork();  // only with the token in hand can no `Pause` slip in after this
    if (mayWork) ThreadDoWork();
    ActionExit();
    return mayWork;
}

bool CWorkerThread::TryThreadStart() {
    if (m_started) return true;
    RWinThread* thread = MadeThread();
    if (!thread) return false;
    thread->Start();
    while (IsRunning() && thread->WaitForStart(kPollMs) == kKivWaitTimedOut) {
    }
    if (thread->WaitForStart(0) == kKivWaitSignalled) m_started = true;
    return m_started;
}

bool CWorkerThread::TryStateWait(const event& state) const {
    while (IsRunning()) {
        const int result = state.WaitForEvent(kPollMs);
        if (result != kKivWaitTimedOut) return result == kKivWaitSignalled;
    }
    return state.WaitForEvent(0) == kKivWaitSignalled;
}

bool CWorkerThread::ActionEnter(uint32_t ms) {
    return m_action.WaitForEvent(ms) == kKivWaitSignalled;
}

void CWorkerThread::ActionExit() {
    m_action.SignalEvent();
}
