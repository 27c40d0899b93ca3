/// @file
/// The thread on which sources load their data.
#pragma once

#include "kivbase/typeahead/work_thread.h"

class KIVBASE_API TypeAheadPreloadThread : public TypeAheadThread {
public:
    TypeAheadPreloadThread();
    ~TypeAheadPreloadThread() override;

    /// Clears the cancel flag and queues the source's preload; the observer is told if that succeeds. A
    /// source without a preload is marked preloaded, and the observer told, at once. Null arguments do
    /// nothing.
    void Add(TypeAheadSource* source, TypeAheadPreloadObserver* observer);

    /// Clears the cancel flag and has the queue worked off.
    void StartPreload(eSearchThreadingControl control);

    /// Drops the source's pending preload, stops and waits for a running one, and resumes the worker.
    void Remove(TypeAheadSource* source);

private:
    friend class TypeAheadSearchHandle;

    /// The part of `Add` that calls neither the source nor the observer.
    void Queue(TypeAheadSource* source, TypeAheadPreloadObserver* observer);
};
