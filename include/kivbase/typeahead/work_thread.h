/// @file
/// What the preload thread and the search thread have in common: a queue, cancelling, and waiting.
#pragma once

#include "kivbase/core/worker_thread.h"
#include "kivbase/messaging/cb_dialog.h"
#include "kivbase/typeahead/observers.h"
#include "kivbase/typeahead/work_queue.h"

/// How a search handle has its work done. Any other value acts as `kSearchAsyncManual`.
enum eSearchThreadingControl : int32_t {
    /// On the threads. A source whose preload ends late is searched then, and cleaning up cancels first.
    kSearchAsync = 0,
    /// On the caller's thread, though a worker that is running anyway may take some of it.
    kSearchSync = 1,
    /// On the threads, without those two automatic steps.
    kSearchAsyncManual = 2,
};

/// One source's share of a preload or of a search.
class TypeAheadWorkUnit : public KivHeapObject {
public:
    TypeAheadWorkUnit(TypeAheadSource* source, const void* owner) : m_source(source), m_owner(owner) {}
    virtual ~TypeAheadWorkUnit() = default;

    /// Called with no lock held. False when the work was not done.
    virtual bool Run(CB_Dialog& progress) = 0;

    /// A cancel kept the work from being done. Called under the queue's lock.
    virtual void OnAbandoned() {}

    TypeAheadSource* const m_source;
    const void* const m_owner;  ///< The observer that the unit reports to.
};

/// Any thread may call, also from inside a unit. Units run on the worker and on the callers of synchronous
/// handles, so several may run at once; all share one progress handle, and with it one cancel flag.
class KIVBASE_API TypeAheadThread : public CWorkerThread {
public:
    bool SignalWork() override;
    bool WaitForWork() override;

    /// Runs the first unit, if there is one, on this thread.
    bool ThreadDoWork() override;

    /// Marks the thread as a worker of `kivbase`, whose teardown stops it before it frees what it uses.
    bool ThreadInit() override;

    /// Pauses the worker, drops every pending unit, and has the running ones stop. Waits for those of
    /// other threads, except, inside a unit, for one whose thread is cancelling too. The cancel flag stays
    /// set until work is started again.
    void Cancel();

    bool IsCanceled() const;

    /// Waits until no unit is pending or running. Inside a unit, or without a worker, that could be never:
    /// it then returns.
    void WaitForCompletion() const;

    /// Whether a unit that reports to `owner` is pending, or running on any thread.
    bool HasWorkOf(const void* owner) const;

    /// Until a unit ends, or a short while has passed.
    void AwaitUnitEnd() const;

protected:
    /// Selects units; a null field matches all.
    struct Filter {
        const TypeAheadSource* source = nullptr;
        const void* owner = nullptr;

        bool operator()(const TypeAheadWorkUnit& unit) const {
            return (!source || unit.m_source == source) && (!owner || unit.m_owner == owner);
        }
    };

    explicit TypeAheadThread(const char* name);

    /// Cancels, and ends the thread. The final class's destructor calls it, while the object is whole.
    void Shutdown();

    /// Whether the calling thread is running a unit of either queue.
    static bool IsInsideUnit();

    /// Takes over a new unit; null is ignored. Neither waits nor starts the worker.
    void Enqueue(TypeAheadWorkUnit* unit);

    void DropPending(Filter filter);

    /// Drops the pending units, and stops and waits for the running ones. Other units are not disturbed.
    void Withdraw(Filter filter);

    /// Undoes `Cancel`, but for the units that were running then.
    void ClearCancel();

    /// Runs the pending units here, or has the worker do so.
    void RunPending(eSearchThreadingControl control);

    bool IsIdle() const { return m_queue.Count() == 0 && !m_running; }

    PriorityQueue_TS<TypeAheadWorkUnit> m_queue;  ///< Its lock also guards `m_cancelled` and `m_running`.
    CB_Dialog m_progress;
    bool m_cancelled = false;  ///< From `Cancel` until `ClearCancel`.

private:
    friend class TypeAheadSearchHandle;

    /// A unit under way; the chain's nodes lie on the stacks of the threads that run them.
    struct RunningUnit;

    /// Runs pending units here until `owner` has none left, here or on another thread.
    void Finish(const void* owner);

    void Finished(const RunningUnit& running, bool done);
    void Abort(Filter filter, bool lasting);
    bool HasPending(Filter filter) const;
    /// Whether another thread runs a unit of the filter's; one whose thread waits in `Abort` may not count.
    bool RunsElsewhere(Filter filter, bool unlessWaiting = false) const;
    void MarkWaiting(bool waiting);
    void UpdateCancelFlag();
    void UpdateIdleEvent();

    RunningUnit* m_running = nullptr;
    event m_idle;
    event m_unitEnded{/*manualReset=*/false};
};
