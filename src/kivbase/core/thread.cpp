#include "kivbase/core/thread.h"

#include <algorithm>

#include "kivbase/core/new_thread.h"
#include "kivbase/os/crash_guard.h"
#include "kivbase/os/thread.h"

namespace os = kiv::os;

namespace {

// How long a kill waits for a new thread to enter its function, and how often it looks.
constexpr uint32_t kEntryWaitMs = 2000;
constexpr uint32_t kEntryPollMs = 10;

int StepsAboveNormal(eKivThreadPriority priority) {
    const bool known = priority >= kThreadPriorityLowest && priority <= kThreadPriorityHighest;
    return known ? priority - kThreadPriorityNormal : 0;
}

}  // namespace

MThread::MThread(const char* name, KivThreadFunction function, void* argument, eKivThreadPriority priority,
                 int stackSize, bool deferStart)
    : m_name(name),
      m_function(function),
      m_argument(argument),
      m_priority(priority),
      m_stackSize(stackSize),
      m_deferStart(deferStart) {
    if (!deferStart) Start();
}

MThread::~MThread() = default;

MThread* MThread::Start() {
    const kiv::LockGuard guard(m_lock);
    if (!std::exchange(m_started, true)) ++m_refCount;
    m_startEvent.SignalEvent();
    return this;
}

void MThread::NoteNoThread() {
    const kiv::LockGuard guard(m_lock);
    if (std::exchange(m_started, true)) --m_refCount;
}

int MThread::EntryPoint() {
    m_enteredEvent.SignalEvent();
    if (m_deferStart) m_startEvent.WaitForEvent(kKivWaitForever);
    m_startedEvent.SignalEvent();
    const int result = PlatformEntryPoint();

    // One step under the lock: a creator that has seen the thread end is the one to delete the object.
    bool last = false;
    {
        const kiv::LockGuard guard(m_lock);
        m_doneEvent.SignalEvent();
        last = --m_refCount == 0;
    }
    if (last) delete this;
    return result;
}

int MThread::WaitForStart(int ms) {
    return m_startedEvent.WaitForEvent(static_cast<uint32_t>(ms));
}

int MThread::WaitForCompletion(int ms) {
    return IsRunning() ? m_doneEvent.WaitForEvent(static_cast<uint32_t>(ms)) : kKivWaitSignalled;
}

MThread* MThread::ObtainRef() {
    const kiv::LockGuard guard(m_lock);
    ++m_refCount;
    return this;
}

MThread* MThread::ReleaseRef() {
    bool last = false;
    {
        const kiv::LockGuard guard(m_lock);
        last = --m_refCount == 0;
    }
    if (last) delete this;
    return nullptr;
}

MThread* MThread::Release(bool wait, bool kill, int ms) {
    const bool overdue = wait && WaitForCompletion(ms) != kKivWaitSignalled;
    if (!overdue || !kill) return ReleaseRef();
    Kill();  // it may have been holding our lock, so the object stays
    return nullptr;
}

RWinThread::RWinThread(const char* name, KivThreadFunction function, void* argument,
                       eKivThreadPriority priority, int stackSize, bool deferStart)
    : MThread(name, function, argument, priority, stackSize, deferStart) {
    RWinThread::PlatformCreateThread();
    if (!m_handle) NoteNoThread();
}

RWinThread::~RWinThread() {
    if (m_handle) os::CloseThread(m_handle);
}

int RWinThread::PlatformCreateThread() {
    // The thread's own start-up is over before it enters: a kill is safe from then on.
    const auto routine = [](void* self) {
        const os::OverflowReserve reserve;
        return static_cast<RWinThread*>(self)->EntryPoint();
    };
    const auto stackSize = static_cast<size_t>(std::max(m_stackSize, 0));
    m_handle = os::StartThread({routine, this, stackSize, StepsAboveNormal(m_priority)}, m_threadId);
    return 0;
}

bool RWinThread::IsRunning() {
    void* handle = m_handle;
    return handle && os::IsThreadAlive(handle);
}

void RWinThread::Kill() {
    // A thread killed in its start-up or its end may die inside the system's, holding the lock that every
    // later start and end of a thread takes, or inside the heap's. So while the thread lives, the kill waits
    // a little for the start-up to finish, or for a thread whose function has returned to end by itself. The
    // limit is for a caller that holds such a lock itself.
    if (m_threadId != os::CurrentThreadId()) {
        for (uint32_t waited = 0; waited < kEntryWaitMs && IsRunning(); waited += kEntryPollMs) {
            if (HasReturned()) {
                os::SleepMs(kEntryPollMs);
            } else if (WaitForEntry(kEntryPollMs) != kKivWaitTimedOut) {
                break;
            }
        }
    }
    if (void* handle = m_handle.exchange(nullptr)) {
        os::KillThread(handle);
        os::CloseThread(handle);
    }
}

MThread* CreateThread(const char* name, KivThreadFunction function, void* argument,
                      eKivThreadPriority priority, int stackSize, bool deferStart) {
    return kiv::NewThread(name, function, argument, priority, stackSize, deferStart);
}

uint32_t GetThreadID() {
    return os::CurrentThreadId();
}
