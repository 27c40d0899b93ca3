/// @file
/// The base of every background thread: a loop of waiting and working that can be paused and stopped.
#pragma once

#include "kivbase/core/thread.h"

/// A derived class says how to wait, how to be woken and what one unit of work is. Its owner must call
/// `Stop(true)` before destroying anything that the work uses: the destructor only waits for the thread.
///
/// With `wait`, `Start`, `Pause` and `Stop` let the current unit end first, and no unit begins while they
/// run. On the worker's own thread nothing waits.
class KIVBASE_API CWorkerThread : public KivHeapObject {
public:
    /// What the libraries' own workers ask for. The platform gives more.
    static constexpr int kLibraryStackSize = 8192;

    /// The thread itself is made by the first `Start`, `Pause` or `Stop`, and waits for the first of them.
    /// `name` is not copied.
    CWorkerThread(const char* name, eKivThreadPriority priority, int stackSize);
    virtual ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    /// Makes the pending or the next `WaitForWork` return. Called from any thread.
    virtual bool SignalWork() = 0;

    /// Blocks until there may be work.
    virtual bool WaitForWork() = 0;

    /// Does one unit, or finds nothing to do.
    virtual bool ThreadDoWork() = 0;

    /// The first and the last call on the worker's thread.
    virtual bool ThreadInit() { return true; }
    virtual bool ThreadCleanup() { return true; }

    /// The rest after each unit: 10 ms.
    virtual void Relinquish();

    /// Starts or resumes; a stopped worker stays stopped. Always true.
    bool Start(bool wait);

    /// Lets no further unit begin. True only when it waited and saw the worker idle.
    bool Pause(bool wait);

    /// Ends the loop. True only when it waited and saw the loop end.
    bool Stop(bool wait);

    /// Whether the thread is alive, be it paused or not yet started. False until a `Start`, `Pause` or `Stop`
    /// has made it.
    bool IsRunning() const;

    /// Whether the thread has begun its loop.
    bool HasStarted() const { return m_started; }

    /// Whether a `Start`, `Pause` or `Stop` has had the thread made, or tried to.
    bool HasThread() const { return m_madeOnce; }

    /// False once the thread has ended, or could not be made.
    bool MayStillWork() const { return !m_madeOnce || IsRunning(); }

    /// Whether the caller is the worker's own thread.
    bool IsCurrentThread() const;

    const char* GetThreadName() const { return m_name; }

protected:
    int ThreadFunc();

    /// Whether a long unit should end early, because the worker is stopped or a call waits for the unit.
    bool IsOwnerWaiting() const { return m_stop || m_callersWaiting > 0; }

private:
    class Token;

    bool MayWork() const;
    bool TryDoUnit();
    bool TryThreadStart();
    RWinThread* MadeThread();
    bool TryStateWait(const event& state) const;
    bool ActionEnter(uint32_t ms);
    void ActionExit();

    const char* m_name;
    event m_stopped;
    event m_run;
    event m_action{false};  ///< The token: set while neither a unit nor a waiting call holds it.
    std::atomic<int> m_callersWaiting{0};  ///< The worker leaves the token to them.
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_started{false};
    const eKivThreadPriority m_priority;
    const int m_stackSize;
    critSec m_making;                     ///< Lets one caller make the thread.
    std::atomic<bool> m_madeOnce{false};  ///< Set under `m_making`: a thread not made is not tried again.
    std::atomic<RWinThread*> m_thread{nullptr};
};
