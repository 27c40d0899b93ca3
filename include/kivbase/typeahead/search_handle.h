/// @file
/// One search box of the host: its sources, its current search and its ranked results.
#pragma once

#include <atomic>

#include "kivbase/core/locked_list.h"
#include "kivbase/messaging/message_id.h"
#include "kivbase/typeahead/preload_thread.h"
#include "kivbase/typeahead/result.h"
#include "kivbase/typeahead/search_thread.h"
#include "kivbase/typeahead/source_adder.h"

inline constexpr uint32_t kTypeAheadMaxResults = 100;

/// The sync number that reads the list as it is.
inline constexpr uint32_t kTypeAheadNoSync = 0xFFFFFFFF;

/// When its results change, the handle sends its message, without a payload, on the thread where that
/// happened. The host answers by reading them under a new sync number.
///
/// A search that finds only permanent results is repeated without the input's last character, for as long
/// as two bytes remain. All handles share one search thread and one preload thread, so starting a search,
/// cancelling, or destroying a handle also cancels the other handles' searches.
///
/// Handles are made and destroyed by one thread at a time, and one thread reads a handle's results; a
/// waiting `StartSearch` reads them too, and several such readers are served one after another. A listener
/// of the message may start or cancel a search, but not flush the sources or destroy the handle.
///
/// The two threads belong to `kivbase`'s holder: its set-up makes them (without memory for them, handles
/// search nothing), and its teardown cancels all work and then frees them. A handle reaches them only within
/// one of its calls, so it may be made, used and destroyed whatever the state of the library: while `kivbase`
/// is torn down or closed its calls do nothing and a search answers nothing, and after a new set-up it
/// searches as before. Destroying it, or flushing its sources, always lets go of its work and of its sources.
class KIVBASE_API TypeAheadSearchHandle : public TypeAheadSourceObserver,
                                          public TypeAheadSearchObserver,
                                          public TypeAheadPreloadObserver,
                                          public KivHeapObject {
public:
    TypeAheadSearchHandle(EMsgID messageId, eSearchThreadingControl control);

    /// Stops and waits for the handle's work. The sources are not touched, and keep a dangling observer.
    virtual ~TypeAheadSearchHandle();

    TypeAheadSourceAdder GetSourceAdder() { return TypeAheadSourceAdder(this); }

    /// Drops the results and searches all sources. With `wait`, or when synchronous, it returns with the
    /// search done and the results synced to the next number. A search that other handles cancel, or whose
    /// sources keep changing their data, ends as well: data changes repeat a search only a few times
    /// before it answers with what it has found, and the changes then take effect in the search after it.
    void StartSearch(const KIVustring& input, bool wait);

    /// Lets the sources get ready for a likely input, if the search thread has nothing else to do. The
    /// results stay, and go on answering the latest search. A synchronous handle ignores it.
    void PrepareSearch(const KIVustring& input);

    /// Results are then ignored until the next search of any handle.
    void CancelSearch();

    /// Also true while `kivbase` is torn down or closed.
    bool IsCanceled() const;

    /// Ranks by match quality before the source.
    void SetSmartSort(bool smart);

    /// An exact search never shortens the input.
    void SetExactSearch(bool exact) { m_exactSearch = exact; }
    bool IsExactSearch() const { return m_exactSearch; }

    /// Stops the handle's work, deletes the sources and drops the results.
    void FlushSources();

    /// Has the sources release what they can, and drops the results.
    void Cleanup();

    /// A sync number other than the last one rebuilds the list first, which ends the life of the pointers
    /// read so far unless the reader took a reference; so does a waiting `StartSearch` on any thread. An
    /// index beyond the list answers null.
    uint32_t NumResults(uint32_t sync);
    const TypeAheadResult* GetResult(uint32_t index, uint32_t sync);

    // For the sources and the threads.
    void OnNewResult(TypeAheadResult* result) override;
    void OnDataChanged(TypeAheadSource* source, bool flush) override;
    void DeferSync(bool defer) override;
    void FlushResults(TypeAheadSourceID id, bool notify) override;
    void OnSearchComplete() override;
    void OnPreloadComplete(TypeAheadSource* source) override;
    void OnPreloadAbandoned() override { m_preloadPending = true; }

private:
    friend class TypeAheadSourceAdderGuts;

    /// How many times in a row data changes may start a search's work anew before it answers.
    static constexpr uint32_t kMostChangeRestarts = 3;

    /// The two shared threads; they are valid only within a visit of `kivbase`'s holder.
    static TypeAheadPreloadThread* PreloadThread();
    static TypeAheadSearchThread* SearchThread();
    static void CancelAllWork();

    void AddSource(TypeAheadSource* source);
    TVector<TypeAheadSource*> CopySources() const;
    bool HasSource(TypeAheadSource* source) const;
    void DetachSources(TVector<TypeAheadSource*>& detached, bool admitted);

    void StartPreload();
    void StartPreloadWithin();
    void Preload(TypeAheadSource* source);
    void DeferChange(TypeAheadSource& source);
    bool TakeChangeRestart();
    void RestartForChange(TypeAheadSource* source, bool flush);

    void SetOriginalInput(const KIVustring& input);
    TypeAheadSearchParams CopySearch() const;
    /// Answers how many searches had finished when this one was queued.
    uint32_t StartSearch_Internal();
    uint32_t QueueSearch(const KIVustring& input, bool prepare);
    void Restart(const KIVustring& input);
    void FinishSearch(const TypeAheadSearchParams& search, bool dataChanged);
    bool HasWork() const;
    void AwaitSearch(uint32_t finishedBefore) const;
    bool IsCanceledWithin() const;

    bool HasFoundSomething() const;
    void SendSyncMessage(bool force);
    void SyncList(uint32_t sync);
    void SyncToNext();

    /// Serves the readers one at a time: the host's, and the waiting `StartSearch` calls.
    critSec m_readLock;
    ListMgr_RC<TypeAheadResult> m_output;  ///< Guarded by `m_readLock`, as is the number below.
    uint32_t m_lastSync = kTypeAheadNoSync;

    ListMgr_TS_RC<TypeAheadResult, critSec, 1> m_incoming;  ///< In order of arrival.

    /// Guards the eight fields below. Work is queued under it, so that no unit bears an outdated input or a
    /// detached source; it is never held while waiting, running a source or sending the message.
    critSec m_lock;
    TVector<TypeAheadSource*> m_sources;
    TypeAheadSearchParams m_params;  ///< The latest work queued, which may be a prepare.
    /// The latest search that reports results, from the moment its input is given. The results answer it,
    /// whatever was prepared since.
    TypeAheadSearchParams m_search;
    uint32_t m_pending = 0;           ///< Sources that have yet to complete. A late completion may wrap it.
    bool m_dataChanged = false;       ///< The search is to be repeated when it completes.
    uint32_t m_changeRestarts = 0;    ///< Since the host started the search, or it last answered.
    uint32_t m_finishedSearches = 0;  ///< Searches that ended with every source complete; it may wrap.
    uint32_t m_lastSerial = 0;        ///< Of the latest search queued, which `m_params` holds.

    const EMsgID m_messageId;
    const eSearchThreadingControl m_control;
    event m_completed;  ///< Clear from a change of data until the next completion.

    std::atomic<uint32_t> m_syncSearcher = kKivNoThread;  ///< Who is inside a synchronous `StartSearch`.
    std::atomic<bool> m_searchStarted = false;
    std::atomic<bool> m_smartSort = false;
    std::atomic<bool> m_exactSearch = false;
    std::atomic<bool> m_preloadPending = false;
    std::atomic<bool> m_syncPending = false;  ///< The results changed since the host was last told.
    std::atomic<bool> m_syncDeferred = false;
};
