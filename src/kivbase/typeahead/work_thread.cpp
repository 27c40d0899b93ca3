#include "kivbase/typeahead/work_thread.h"

#include <algorithm>

#include "kivbase/core/util_globals.h"
#include "kivbase/os/process_exit.h"

namespace {

/// The end of a unit wakes one waiter; any others find out by looking again.
constexpr uint32_t kUnitPollMs = 10;

thread_local int t_unitDepth = 0;

}  // namespace

struct TypeAheadThread::RunningUnit {
    kiv::Owned<TypeAheadWorkUnit> unit;
    uint32_t threadId = GetThreadID();
    bool interrupted = false;
    bool waiting = false;  ///< Its thread waits in `Abort` for units of others.
    RunningUnit* next = nullptr;
};

TypeAheadThread::TypeAheadThread(const char* name)
    : CWorkerThread(name, kThreadPriorityNormal, kLibraryStackSize) {
    m_idle.SignalEvent();
}

// A worker that no call has used has no thread, and needs none to end.
void TypeAheadThread::Shutdown() {
    Cancel();
    if (HasThread()) Stop(true);
}

bool TypeAheadThread::IsInsideUnit() {
    return t_unitDepth > 0;
}

bool TypeAheadThread::ThreadInit() {
    StaticDataHolder::MarkLibraryWorker(GetKIVUtilGlobals());
    return true;
}

bool TypeAheadThread::SignalWork() {
    m_queue.Semaphore().Post(1);
    return true;
}

bool TypeAheadThread::WaitForWork() {
    m_queue.Semaphore().Wait();
    return true;
}

bool TypeAheadThread::ThreadDoWork() {
    RunningUnit running;
    {
        const kiv::LockGuard guard(m_queue);
        running.unit = m_queue.Pop();
        if (!running.unit) {
            // Units that were dropped or run elsewhere left counts, each of which would cost a rest.
            if (IsCurrentThread()) m_queue.Semaphore().ResetCount();
            return true;
        }
        running.next = std::exchange(m_running, &running);
    }
    ++t_unitDepth;
    const bool done = running.unit->Run(m_progress);
    --t_unitDepth;
    Finished(running, done);
    return true;
}

void TypeAheadThread::Finished(const RunningUnit& running, bool done) {
    const kiv::LockGuard guard(m_queue);
    if (!done && IsCanceled()) running.unit->OnAbandoned();
    RunningUnit** link = &m_running;
    while (*link != &running) link = &(*link)->next;
    *link = running.next;
    if (running.interrupted) UpdateCancelFlag();
    UpdateIdleEvent();
    m_unitEnded.SignalEvent();
}

void TypeAheadThread::Enqueue(TypeAheadWorkUnit* unit) {
    const kiv::LockGuard guard(m_queue);
    m_queue.Insert(kiv::Owned<TypeAheadWorkUnit>(unit));
    UpdateIdleEvent();
}

void TypeAheadThread::RunPending(eSearchThreadingControl control) {
    if (control != kSearchSync) {
        Start(false);
        return;
    }
    while (HasPending({})) ThreadDoWork();
}

void TypeAheadThread::Finish(const void* owner) {
    const Filter owned{.owner = owner};
    for (;;) {
        RunPending(kSearchSync);
        {
            const kiv::LockGuard guard(m_queue);
            if (HasPending(owned)) continue;
            if (IsInsideUnit() || !RunsElsewhere(owned)) return;
        }
        AwaitUnitEnd();
    }
}

void TypeAheadThread::WaitForCompletion() const {
    if (IsInsideUnit()) return;
    while (m_idle.WaitForEvent(kUnitPollMs) == kKivWaitTimedOut && IsRunning()) {
    }
}

bool TypeAheadThread::IsCanceled() const {
    return m_progress.Is_Cancelled();
}

void TypeAheadThread::Cancel() {
    if (!HasThread()) {  // nothing to pause: only callers of synchronous handles may be running units
        Abort({}, /*lasting=*/true);
        return;
    }
    Pause(false);
    Abort({}, /*lasting=*/true);
    if (IsInsideUnit()) return;
    // Only now is the worker sure to be paused. Whatever was queued meanwhile would wait for ever.
    Pause(true);
    Abort({}, /*lasting=*/true);
}

void TypeAheadThread::Withdraw(Filter filter) {
    Abort(filter, /*lasting=*/false);
}

/// Goes round until nothing is left, since a unit may queue others before it ends.
void TypeAheadThread::Abort(Filter filter, bool lasting) {
    for (;;) {
        {
            const kiv::LockGuard guard(m_queue);
            if (kiv::os::OtherThreadsAreGone()) m_running = nullptr;  // and so may their stacks be
            m_cancelled = m_cancelled || lasting;
            DropPending(filter);
            for (RunningUnit* running = m_running; running; running = running->next) {
                if (filter(*running->unit)) running->interrupted = true;
            }
            UpdateCancelFlag();
            // Two units that wait for each other would wait for ever. So a unit does not wait for one whose
            // thread waits here already: that goes on once this one has ended.
            const bool wait = RunsElsewhere(filter, /*unlessWaiting=*/IsInsideUnit());
            MarkWaiting(wait);
            if (!wait) return;
        }
        AwaitUnitEnd();
    }
}

void TypeAheadThread::MarkWaiting(bool waiting) {
    for (RunningUnit* running = m_running; running; running = running->next) {
        if (running->threadId == GetThreadID()) running->waiting = waiting;
    }
}

void TypeAheadThread::DropPending(Filter filter) {
    const kiv::LockGuard guard(m_queue);
    while (const auto unit = m_queue.Take(filter)) unit->OnAbandoned();
    UpdateIdleEvent();
}

void TypeAheadThread::ClearCancel() {
    const kiv::LockGuard guard(m_queue);
    m_cancelled = false;
    UpdateCancelFlag();
}

bool TypeAheadThread::HasPending(Filter filter) const {
    const kiv::LockGuard guard(m_queue);
    return std::any_of(m_queue.begin(), m_queue.end(), [filter](const auto* unit) { return filter(*unit); });
}

bool TypeAheadThread::HasWorkOf(const void* owner) const {
    const Filter owned{.owner = owner};
    const kiv::LockGuard guard(m_queue);
    for (const RunningUnit* running = m_running; running; running = running->next) {
        if (owned(*running->unit)) return true;
    }
    return HasPending(owned);
}

bool TypeAheadThread::RunsElsewhere(Filter filter, bool unlessWaiting) const {
    for (const RunningUnit* running = m_running; running; running = running->next) {
        if (running->threadId == GetThreadID() || (unlessWaiting && running->waiting)) continue;
        if (filter(*running->unit)) return true;
    }
    return false;
}

void TypeAheadThread::AwaitUnitEnd() const {
    m_unitEnded.WaitForEvent(kUnitPollMs);
}

/// An interrupted unit sees the flag until it ends, so that nothing it still reports is taken for new work.
void TypeAheadThread::UpdateCancelFlag() {
    bool cancel = m_cancelled;
    for (const RunningUnit* running = m_running; running; running = running->next) {
        cancel = cancel || running->interrupted;
    }
    if (cancel) {
        m_progress.Cancel();
    } else {
        m_progress.ClearCancelFlag();
    }
}

void TypeAheadThread::UpdateIdleEvent() {
    if (IsIdle()) {
        m_idle.SignalEvent();
    } else {
        m_idle.ClearEvent();
    }
}
