/// @file
/// Reference-counted thread objects.
#pragma once

#include <atomic>

#include "kivbase/core/locks.h"

enum eKivThreadPriority : int32_t {
    kThreadPriorityLowest = 0,
    kThreadPriorityBelowNormal = 1,
    kThreadPriorityNormal = 2,
    kThreadPriorityAboveNormal = 3,
    kThreadPriorityHighest = 4,
};

using KivThreadFunction = int (*)(void* argument);

/// A thread function with its state. The creator holds one reference and the running thread another;
/// whichever lets go last deletes the object. Waits take milliseconds (-1: no limit) and answer 1, 0 or -1.
class KIVBASE_API MThread : public KivHeapObject {
public:
    /// `name` is not copied. `stackSize` is a minimum. With `deferStart` the function waits for `Start`,
    /// and the creator must start or kill the thread before letting go.
    MThread(const char* name, KivThreadFunction function, void* argument, eKivThreadPriority priority,
            int stackSize, bool deferStart);
    MThread(const MThread&) = delete;
    MThread& operator=(const MThread&) = delete;

    virtual bool IsRunning() { return true; }

    /// Calls the function, on the new thread.
    virtual int PlatformEntryPoint() = 0;

protected:
    virtual ~MThread();

public:
    virtual int PlatformCreateThread() = 0;

    /// Ends the thread by force. Whatever it holds, its reference included, is never released.
    virtual void Kill() = 0;

    /// Lets a deferred thread run. Answers this object.
    MThread* Start();

    /// The body of the new thread.
    int EntryPoint();

    int WaitForStart(int ms);

    /// Answers 1 at once for a thread that is not running.
    int WaitForCompletion(int ms);

    /// Answers this object.
    MThread* ObtainRef();

    /// Answers null.
    MThread* ReleaseRef();

    /// The creator's way to let go. With `wait` it first waits up to `ms`; if that does not see the thread
    /// end and `kill` is set, it kills the thread and keeps the object for good. Answers null.
    MThread* Release(bool wait, bool kill, int ms);

    const char* GetName() const { return m_name; }

protected:
    /// For an implementation that could make no thread: `Start` holds no reference for it.
    void NoteNoThread();

    /// Waits up to `ms` for the new thread to reach `EntryPoint`, which it does once its own start-up is over
    /// and before it waits for `Start`. Until then it may hold a lock of the process's, which a kill would
    /// leave held.
    int WaitForEntry(uint32_t ms) const { return m_enteredEvent.WaitForEvent(ms); }

    /// Set once the function has returned.
    bool HasReturned() const { return m_doneEvent.WaitForEvent(0) == kKivWaitSignalled; }

    const char* m_name;
    KivThreadFunction m_function;
    void* m_argument;
    eKivThreadPriority m_priority;
    int m_stackSize;

private:
    bool m_deferStart;
    bool m_started = false;
    int32_t m_refCount = 1;
    event m_enteredEvent;
    event m_startEvent;
    event m_startedEvent;
    event m_doneEvent;
    critSec m_lock;
};

/// `MThread` on the system's threads. The constructor makes the thread. A crash in the function appends a
/// stack walk to "./kiv.exceptions.log" and ends the process with the exception code.
class KIVBASE_API RWinThread : public MThread {
public:
    RWinThread(const char* name, KivThreadFunction function, void* argument, eKivThreadPriority priority,
               int stackSize, bool deferStart);

    bool IsRunning() override;
    int PlatformEntryPoint() override;
    int PlatformCreateThread() override;

    /// First waits up to two seconds for a new thread to finish its start-up, or one whose function has
    /// returned to end, so that it does not die holding a lock that every later thread needs.
    void Kill() override;

    /// Ends the process at once, with the code of this thread's crash.
    virtual void HandleThreadExcept();

    /// `kKivNoThread` when the thread could not be made.
    uint32_t ThreadId() const { return m_threadId; }

protected:
    ~RWinThread() override;

private:
    /// Writes the stack walk, and answers 1 to handle the exception or, for a breakpoint, 0 to pass it on.
    int32_t ThreadExceptionFilter(uint32_t code, void* exception);

    uint32_t m_exceptionCode = 0;
    uint32_t m_threadId = kKivNoThread;
    std::atomic<void*> m_handle{nullptr};
};

/// A new thread with the creator's reference; null when it cannot be made.
KIVBASE_API MThread* CreateThread(const char* name, KivThreadFunction function, void* argument,
                                  eKivThreadPriority priority, int stackSize, bool deferStart);

/// The calling thread's id.
KIVBASE_API uint32_t GetThreadID();
