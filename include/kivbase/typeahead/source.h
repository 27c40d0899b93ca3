/// @file
/// The base of everything that a type-ahead search can look through.
#pragma once

#include <atomic>

#include "kivbase/core/locks.h"
#include "kivbase/messaging/cb_dialog.h"
#include "kivbase/typeahead/observers.h"

/// `Preload`, `Search` and `PrepareSearch` run on the type-ahead threads or on a synchronous handle's
/// caller, one at a time for each source. A source guards its data against the host's other threads itself.
class KIVBASE_API TypeAheadSource : public KivHeapObject {
public:
    virtual void Delete() { delete this; }

    /// Releases what the source can rebuild.
    virtual void Cleanup() {}

    /// Whether `Preload` must run, on the preload thread, before the source can search.
    virtual bool HasPreload() const { return false; }

    /// Runs `Preload` under `progress` and answers its result. False, running nothing, when the source is
    /// preloaded already, or has no preload and is merely marked so.
    bool DoPreload(CB_Dialog& progress);

    /// Runs `PrepareSearch` or `Search` under `progress`. False, running nothing, unless preloaded.
    bool DoSearch(const KIVustring& input, bool prepare, CB_Dialog& progress);

    void SetObserver(TypeAheadSourceObserver* observer) { m_observer = observer; }
    TypeAheadSourceID GetSourceID() const { return m_id; }

    bool IsPreloaded() const { return m_state == State::Loaded; }
    void ClearPreloadFlag();

    bool operator==(const TypeAheadSource& other) const { return m_id == other.m_id; }

protected:
    explicit TypeAheadSource(TypeAheadSourceID id) : m_id(id) {}
    virtual ~TypeAheadSource();

    /// Loads the data; true when the source can now search.
    virtual bool Preload() { return true; }

    /// Reports each match to the observer, holding a reference to the result meanwhile. It must poll
    /// `IsCanceled` often: the next keystroke waits until it has returned.
    virtual void Search(const KIVustring& input) = 0;

    /// Gets ready for a likely input, and reports nothing.
    virtual void PrepareSearch(const KIVustring& /*input*/) {}

    /// These are for use while one of the three above runs.
    bool IsCanceled() const { return m_progress.Is_Cancelled(); }
    CB_Dialog& GetCBDialog() { return m_progress; }
    const CB_Dialog& GetCBDialog() const { return m_progress; }

    /// Null until the source is added to a search handle.
    TypeAheadSourceObserver* GetObserver() const { return m_observer; }

    /// Set it around a burst of results to have the host told once. The end of a search clears it.
    void DeferSync(bool defer);

    /// Has the source preloaded and searched again; `flush` also withdraws its earlier results. Any thread
    /// may call, but none once the handle is being destroyed or is deleting its sources. A source that
    /// calls it during every search is searched without end.
    void OnDataChanged(bool flush);

private:
    friend class TypeAheadSearchHandle;
    class Turn;

    enum class State { NotLoaded, Loading, Loaded };

    /// Clears the preloaded flag, and keeps a preload that is under way from setting it.
    void MarkOutdated() { m_state = State::NotLoaded; }

    std::atomic<TypeAheadSourceObserver*> m_observer = nullptr;
    const TypeAheadSourceID m_id;
    CB_Dialog m_progress;
    critSec m_turnLock;  ///< Held by whoever runs the source, and so owns `m_progress`.
    std::atomic<State> m_state = State::NotLoaded;
    std::atomic<bool> m_changeDeferred = false;  ///< The handle has yet to act on a change of the data.
};
