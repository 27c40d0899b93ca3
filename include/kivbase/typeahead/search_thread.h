/// @file
/// The thread on which sources search.
#pragma once

#include "kivbase/typeahead/search_params.h"
#include "kivbase/typeahead/work_thread.h"

class KIVBASE_API TypeAheadSearchThread : public TypeAheadThread {
public:
    TypeAheadSearchThread();
    ~TypeAheadSearchThread() override;

    /// Queues a search of one source and starts the worker. Unless called from inside a unit, it first waits
    /// for the worker's running unit.
    void AddSearch(TypeAheadSource* source, const TypeAheadSearchParams& params);

    /// Queues a search of each source, for `StartSearch` to follow. A prepare-only search is dropped, and
    /// the answer is false, unless the thread has nothing else to do.
    bool AddSearch(const TVector<TypeAheadSource*>& sources, const TypeAheadSearchParams& params);

    /// Clears the cancel flag and has the queue worked off.
    void StartSearch(eSearchThreadingControl control);

    /// Drops the source's pending search. With `cancelRunning` it also stops and waits for a running one,
    /// and resumes the worker.
    void Remove(TypeAheadSource* source, bool cancelRunning);

private:
    friend class TypeAheadSearchHandle;

    /// The search of which a source has just finished, while its owner is told so on this thread; null on
    /// any other thread and at any other time.
    static const TypeAheadSearchParams* CompletingSearch();

    /// Queues without waiting or starting. False, queueing nothing, when the thread has been cancelled.
    bool AddUnlessCanceled(TypeAheadSource* source, const TypeAheadSearchParams& params);
};
