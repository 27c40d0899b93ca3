/// @file
/// The search handle's life and its sources. Searching is in search_handle_search.cpp, and the results are in
/// search_handle_results.cpp.
///
/// Every call that reaches the shared threads is a visit of `kivbase`'s holder, which makes the threads in
/// its set-up and frees them in its teardown. A call comes for the library's work and is refused once a
/// teardown begins; one that lets go of the handle's work or sources is admitted until the teardown frees the
/// threads, and then finds none.
#include "kivbase/typeahead/search_handle.h"

#include <utility>

#include "kivbase/core/util_globals.h"
#include "kivbase/typeahead/ranking.h"
#include "kivbase/typeahead/source.h"

namespace {

/// How long a change of data waits for the work that the previous change started.
constexpr uint32_t kChangePatienceMs = 10;

using Visit = StaticDataHolder::Visit;

}  // namespace

TypeAheadPreloadThread* TypeAheadSearchHandle::PreloadThread() {
    return GetKIVUtilGlobals()->GetTypeAheadPreloadThread();
}

TypeAheadSearchThread* TypeAheadSearchHandle::SearchThread() {
    return GetKIVUtilGlobals()->GetTypeAheadSearchThread();
}

/// Searches go first, because one that ends may queue preloads, whereas a cancelled thread takes no searches.
void TypeAheadSearchHandle::CancelAllWork() {
    if (TypeAheadSearchThread* search = SearchThread()) search->Cancel();
    if (TypeAheadPreloadThread* preload = PreloadThread()) preload->Cancel();
}

TypeAheadSearchHandle::TypeAheadSearchHandle(EMsgID messageId, eSearchThreadingControl control)
    : m_messageId(messageId), m_control(control) {
    m_params.SetSearchOwner(this);
    m_completed.SignalEvent();
}

TypeAheadSearchHandle::~TypeAheadSearchHandle() {
    const Visit visit(*GetKIVUtilGlobals(), Visit::Purpose::Release);
    TVector<TypeAheadSource*> sources;
    DetachSources(sources, static_cast<bool>(visit));
    if (!visit) return;
    if (TypeAheadSearchThread* search = SearchThread()) search->Cancel();
}

void TypeAheadSearchHandle::AddSource(TypeAheadSource* source) {
    if (!source) return;
    source->SetObserver(this);
    const kiv::LockGuard guard(m_lock);
    m_sources.Add(source);
    m_preloadPending = true;
}

TVector<TypeAheadSource*> TypeAheadSearchHandle::CopySources() const {
    const kiv::LockGuard guard(m_lock);
    return m_sources;
}

bool TypeAheadSearchHandle::HasSource(TypeAheadSource* source) const {
    return m_sources.FindR(source) != kKivNotFound;
}

/// Only listed sources are queued, so once the list is empty one sweep of each queue is enough. `admitted`
/// tells whether the caller's release visit was: it is refused only while the teardown frees the threads,
/// after their cancel has dropped every unit, and then the threads are left alone.
void TypeAheadSearchHandle::DetachSources(TVector<TypeAheadSource*>& detached, bool admitted) {
    {
        const kiv::LockGuard guard(m_lock);
        detached.Transfer(m_sources);
    }
    if (!admitted) return;
    if (TypeAheadPreloadThread* preload = PreloadThread())
        preload->Withdraw({.owner = static_cast<TypeAheadPreloadObserver*>(this)});
    if (TypeAheadSearchThread* search = SearchThread())
        search->Withdraw({.owner = static_cast<TypeAheadSearchObserver*>(this)});
}

void TypeAheadSearchHandle::FlushSources() {
    TVector<TypeAheadSource*> sources;
    {
        const Visit visit(*GetKIVUtilGlobals(), Visit::Purpose::Release);
        DetachSources(sources, static_cast<bool>(visit));
        if (visit && m_control == kSearchAsync) CancelAllWork();
    }
    for (TypeAheadSource* source : sources) source->Delete();
    FlushResults(kTypeAheadNoSource, true);
}

void TypeAheadSearchHandle::Cleanup() {
    {
        const Visit visit(*GetKIVUtilGlobals());
        if (visit && m_control == kSearchAsync) CancelAllWork();
    }
    for (TypeAheadSource* source : CopySources()) source->Cleanup();
    FlushResults(kTypeAheadNoSource, true);
}

/// For the adder, whose last copy starts the preload of what it added.
void TypeAheadSearchHandle::StartPreload() {
    const Visit visit(*GetKIVUtilGlobals());
    if (visit) StartPreloadWithin();
}

/// Within a visit that was admitted.
void TypeAheadSearchHandle::StartPreloadWithin() {
    TypeAheadPreloadThread* preload = PreloadThread();
    if (!preload || !m_preloadPending.exchange(false)) return;
    {
        const kiv::LockGuard guard(m_lock);
        kiv::SortForPreload(m_sources);
    }
    for (TypeAheadSource* source : CopySources()) {
        if (source->m_changeDeferred.exchange(false)) source->MarkOutdated();
        Preload(source);
    }
    if (m_control == kSearchSync) {
        preload->Finish(static_cast<TypeAheadPreloadObserver*>(this));
    } else {
        preload->StartPreload(m_control);
    }
}

void TypeAheadSearchHandle::Preload(TypeAheadSource* source) {
    TypeAheadPreloadThread* preload = PreloadThread();
    if (!source->HasPreload()) {
        preload->Add(source, this);
        return;
    }
    const kiv::LockGuard guard(m_lock);
    if (HasSource(source)) preload->Queue(source, this);
}

void TypeAheadSearchHandle::OnDataChanged(TypeAheadSource* source, bool flush) {
    if (!source) return;
    const Visit visit(*GetKIVUtilGlobals());
    if (!visit || !SearchThread() || IsCanceledWithin()) {
        DeferChange(*source);
        return;
    }
    // A unit cannot wait for work to stop. A burst of changes is folded into one repeat of the search, and
    // a search that changes keep restarting answers first with what it has.
    if (TypeAheadThread::IsInsideUnit() || m_completed.WaitForEvent(kChangePatienceMs) != kKivWaitSignalled ||
        !TakeChangeRestart()) {
        DeferChange(*source);
        const kiv::LockGuard guard(m_lock);
        m_dataChanged = true;
        return;
    }
    RestartForChange(source, flush);
}

/// Counts a restart of the search's work for a change of data, unless there were too many in a row.
bool TypeAheadSearchHandle::TakeChangeRestart() {
    const kiv::LockGuard guard(m_lock);
    if (m_changeRestarts >= kMostChangeRestarts) return false;
    ++m_changeRestarts;
    return true;
}

void TypeAheadSearchHandle::RestartForChange(TypeAheadSource* source, bool flush) {
    TypeAheadPreloadThread* preload = PreloadThread();
    TypeAheadSearchThread* search = SearchThread();
    m_completed.ClearEvent();
    preload->Remove(source);
    search->Remove(source, flush);
    if (flush) FlushResults(source->GetSourceID(), true);
    source->MarkOutdated();

    bool peeled = false;
    {
        const kiv::LockGuard guard(m_lock);
        m_pending = m_sources.Count();
        peeled = m_params.HasPeeledLetters();
    }
    if (peeled) StartSearch_Internal();
    Preload(source);
    if (source->HasPreload()) preload->Start(false);
}

void TypeAheadSearchHandle::DeferChange(TypeAheadSource& source) {
    source.m_changeDeferred = true;
    m_preloadPending = true;
}
