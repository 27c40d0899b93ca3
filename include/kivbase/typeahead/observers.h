/// @file
/// How sources and the type-ahead threads report back. `TypeAheadSearchHandle` is all three observers.
#pragma once

#include "kivbase/core/types.h"

class TypeAheadResult;
class TypeAheadSource;

/// The kind of a source. The numbers are the host's; those from 0 to 18 decide the order of preloads and of
/// results.
enum TypeAheadSourceID : uint32_t {
    /// The id of a result without a source. To `FlushResults` it means every source.
    kTypeAheadNoSource = 0xFFFFFFFF,
};

class TypeAheadSourceObserver {
public:
    /// The observer takes its own reference if it keeps the result.
    virtual void OnNewResult(TypeAheadResult* result) = 0;

    /// With `flush`, the source's earlier results are no longer valid.
    virtual void OnDataChanged(TypeAheadSource* source, bool flush) = 0;

    /// While set, new results are collected without telling the host.
    virtual void DeferSync(bool defer) = 0;

    /// Drops one source's results. With `notify`, the host is told.
    virtual void FlushResults(TypeAheadSourceID id, bool notify) = 0;

protected:
    ~TypeAheadSourceObserver() = default;
};

class TypeAheadSearchObserver {
public:
    /// One source has finished searching.
    virtual void OnSearchComplete() = 0;

protected:
    ~TypeAheadSearchObserver() = default;
};

class TypeAheadPreloadObserver {
public:
    virtual void OnPreloadComplete(TypeAheadSource* source) = 0;

    /// A preload was dropped or interrupted. Called under the queue's lock, so it must only take note.
    virtual void OnPreloadAbandoned() {}

protected:
    ~TypeAheadPreloadObserver() = default;
};
