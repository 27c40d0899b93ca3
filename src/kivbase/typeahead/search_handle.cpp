/// @file
/// The search handle's life and its sources. Searching is in search_handle_search.cpp, and the results are in
/// search_handle_results.cpp.
#include "kivbase/typeahead/search_handle.h"

#include <utility>

#include "kivbase/typeahead/ranking.h"
#include "kivbase/typeahead/source.h"

namespace {

/// How long a change of data waits for the work that the previous change started.
constexpr uint32_t kChangePatienceMs = 10;

}  // namespace

int32_t TypeAheadSearchHandle::m_searchHandleCount = 0;
TypeAheadPreloadThread* TypeAheadSearchHandle::m_pPreloadThread = nullptr;
TypeAheadSearchThread* TypeAheadSearchHandle::m_pSearchThread = nullptr;

void TypeAheadSearchHandle::InitStatics() {
    if (m_searchHandleCount++ > 0) return;
    m_pPreloadThread = new TypeAheadPreloadThread;
    m_pSearchThread = new TypeAheadSearchThread;
    if (!m_pPreloadThread || !m_pSearchThread) DeleteThreads();
}

void TypeAheadSearchHandle::CleanupStatics() {
    if (--m_searchHandleCount == 0) DeleteThreads();
}

void TypeAheadSearchHandle::DeleteThreads() {
    delete std::exchange(m_pPreloadThread, nullptr);
    delete std::exchange(m_pSearchThread, nullptr);
}

/// Searches go first, because one that ends may queue preloads, whereas a cancelled thread takes no searches.
void TypeAheadSearchHandle::CancelAllWork() {
    if (!m_pSearchThread) return;
    m_pSearchThread->Cancel();
    m_pPreloadThread->Cancel();
}

TypeAheadSearchHandle::TypeAheadSearchHandle(EMsgID messageId, eSearchThreadingControl control)
    : m_messageId(messageId), m_control(control) {
    m_params.SetSearchOwner(this);
    m_completed.SignalEvent();
    InitStatics();
}

TypeAheadSearchHandle::~TypeAheadSearchHandle() {
    TVector<TypeAheadSource*> sources;
    DetachSources(sources);
    CancelSearch();
    CleanupStatics();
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

/// Only listed sources are queued, so once the list is empty one sweep of each queue is enough.
void TypeAheadSearchHandle::DetachSources(TVector<TypeAheadSource*>& detached) {
    {
        const kiv::LockGuard guard(m_lock);
        detached.Transfer(m_sources);
    }
    if (!m_pSearchThread) return;
    m_pPreloadThread->Withdraw({.owner = static_cast<TypeAheadPreloadObserver*>(this)});
    m_pSearchThread->Withdraw({.owner = static_cast<TypeAheadSearchObserver*>(this)});
}

void TypeAheadSearchHandle::FlushSources() {
    TVector<TypeAheadSource*> sources;
    DetachSources(sources);
    if (m_control == kSearchAsync) CancelAllWork();
    for (TypeAheadSource* source : sources) source->Delete();
    FlushResults(kTypeAheadNoSource, true);
}

void TypeAheadSearchHandle::Cleanup() {
    if (m_control == kSearchAsync) CancelAllWork();
    for (TypeAheadSource* source : CopySources()) source->Cleanup();
    FlushResults(kTypeAheadNoSource, true);
}

void TypeAheadSearchHandle::StartPreload() {
    if (!m_pPreloadThread || !m_preloadPending.exchange(false)) return;
    {
        const kiv::LockGuard guard(m_lock);
        kiv::SortForPreload(m_sources);
    }
    for (TypeAheadSource* source : CopySources()) {
        if (source->m_changeDeferred.exchange(false)) source->MarkOutdated();
        Preload(source);
    }
    if (m_control == kSearchSync) {
        m_pPreloadThread->Finish(static_cast<TypeAheadPreloadObserver*>(this));
    } else {
        m_pPreloadThread->StartPreload(m_control);
    }
}

void TypeAheadSearchHandle::Preload(TypeAheadSource* source) {
    if (!source->HasPreload()) {
        m_pPreloadThread->Add(source, this);
        return;
    }
    const kiv::LockGuard guard(m_lock);
    if (HasSource(source)) m_pPreloadThread->Queue(source, this);
}

void TypeAheadSearchHandle::OnDataChanged(TypeAheadSource* source, bool flush) {
    if (!source || !m_pSearchThread) return;
    if (IsCanceled()) {
        DeferChange(*source);
        return;
    }
    // A unit cannot wait for work to stop. And a burst of changes is folded into one repeat of the search.
    if (TypeAheadThread::IsInsideUnit() || m_completed.WaitForEvent(kChangePatienceMs) != kKivWaitSignalled) {
        DeferChange(*source);
        const kiv::LockGuard guard(m_lock);
        m_dataChanged = true;
        return;
    }

    m_completed.ClearEvent();
    m_pPreloadThread->Remove(source);
    m_pSearchThread->Remove(source, flush);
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
    if (source->HasPreload()) m_pPreloadThread->Start(false);
}

void TypeAheadSearchHandle::DeferChange(TypeAheadSource& source) {
    source.m_changeDeferred = true;
    m_preloadPending = true;
}
