/// @file
/// Starting, repeating, cancelling and awaiting a handle's search.
#include <string_view>
#include <utility>

#include "kivbase/core/util_globals.h"
#include "kivbase/text/unicode.h"
#include "kivbase/typeahead/search_handle.h"

namespace {

constexpr size_t kShortestPeeledInput = 2;

using Visit = StaticDataHolder::Visit;

/// The UTF-8 text without its last character.
std::string_view Peel(std::string_view text) {
    while (!text.empty()) {
        const char removed = text.back();
        text.remove_suffix(1);
        if (!kiv::utf8::IsContinuation(removed)) break;
    }
    return text;
}

}  // namespace

void TypeAheadSearchHandle::StartSearch(const KIVustring& input, bool wait) {
    const Visit visit(*GetKIVUtilGlobals());
    if (!visit || !SearchThread()) return;
    SetOriginalInput(input);
    {
        const kiv::LockGuard guard(m_lock);
        m_changeRestarts = 0;
    }
    if (m_control == kSearchSync) {
        const uint32_t outer = m_syncSearcher.exchange(GetThreadID());
        StartSearch_Internal();
        m_syncSearcher = outer;
    } else {
        const uint32_t finished = StartSearch_Internal();
        if (!wait) return;
        AwaitSearch(finished);
    }
    SyncToNext();
}

void TypeAheadSearchHandle::PrepareSearch(const KIVustring& input) {
    if (m_control == kSearchSync) return;
    const Visit visit(*GetKIVUtilGlobals());
    TypeAheadSearchThread* search = SearchThread();
    if (!visit || !search) return;
    StartPreloadWithin();
    {
        const kiv::LockGuard guard(m_lock);
        search->ClearCancel();
        QueueSearch(input, /*prepare=*/true);
    }
    search->Start(false);
}

/// Searches for what the host asked last, also if that is newer than the reason for this call, but never for
/// what was only prepared. Within a visit.
uint32_t TypeAheadSearchHandle::StartSearch_Internal() {
    TypeAheadSearchThread* search = SearchThread();
    if (m_control != kSearchSync) search->Cancel();
    StartPreloadWithin();
    FlushResults(kTypeAheadNoSource, true);
    uint32_t finished = 0;
    {
        const kiv::LockGuard guard(m_lock);
        // Cleared first: a worker that is running would spend the new units under the old flag.
        search->ClearCancel();
        finished = QueueSearch(m_search.GetOriginalInput(), /*prepare=*/false);
    }
    if (m_control == kSearchSync) {
        search->Finish(static_cast<TypeAheadSearchObserver*>(this));
    } else {
        search->Start(false);
    }
    return finished;
}

/// The handle takes the search over only once it is queued: a prepare-only one that the busy thread drops
/// leaves the running search, its input and its count of pending sources as they were.
uint32_t TypeAheadSearchHandle::QueueSearch(const KIVustring& input, bool prepare) {
    const kiv::LockGuard guard(m_lock);
    TypeAheadSearchParams params = m_params;
    params.SetInput(input);
    params.SetPrepareSearch(prepare);
    params.SetOriginalInput(prepare ? input : m_search.GetOriginalInput());
    params.SetSerial(m_lastSerial + 1);
    if (!SearchThread()->AddSearch(m_sources, params)) return m_finishedSearches;
    ++m_lastSerial;
    m_params = params;
    if (!prepare) m_search = params;
    m_pending = m_sources.Count();
    m_searchStarted = true;
    return m_finishedSearches;
}

/// Called inside a unit, whose thread goes on to run the new ones.
void TypeAheadSearchHandle::Restart(const KIVustring& input) {
    StartPreloadWithin();
    FlushResults(kTypeAheadNoSource, true);
    // A listener of that flush may have started a newer search.
    if (IsCanceledWithin()) return;
    QueueSearch(input, /*prepare=*/false);
    if (m_syncSearcher == GetThreadID()) SyncToNext();
}

void TypeAheadSearchHandle::OnSearchComplete() {
    m_completed.SignalEvent();
    const Visit visit(*GetKIVUtilGlobals());
    if (!visit || !SearchThread() || IsCanceledWithin()) return;

    TypeAheadSearchParams params;
    bool dataChanged = false;
    {
        const kiv::LockGuard guard(m_lock);
        // A unit of an earlier search, or of a prepare that the search took over from, counts for nothing.
        const TypeAheadSearchParams* completed = TypeAheadSearchThread::CompletingSearch();
        if (completed && completed->GetSerial() != m_params.GetSerial()) return;
        if (--m_pending != 0) return;
        params = m_params;
        dataChanged = std::exchange(m_dataChanged, false);
    }
    if (dataChanged) {
        // Also after a prepare: its input was never asked for, whereas the results may now be outdated.
        if (TakeChangeRestart()) {
            Restart(CopySearch().GetOriginalInput());
        } else {
            FinishSearch(params, dataChanged);
        }
        return;
    }
    if (!params.IsPrepareSearch() && !m_exactSearch && !HasFoundSomething()) {
        const std::string_view shorter = Peel(params.GetInput().view());
        if (shorter.size() >= kShortestPeeledInput) {
            Restart(KIVustring(shorter));
            return;
        }
    }
    FinishSearch(params, dataChanged);
}

/// The search has answered. Changes that came too fast to restart it start the next one at once; a waiting
/// caller has its answer already.
void TypeAheadSearchHandle::FinishSearch(const TypeAheadSearchParams& search, bool dataChanged) {
    {
        const kiv::LockGuard guard(m_lock);
        if (!search.IsPrepareSearch()) ++m_finishedSearches;
        m_changeRestarts = 0;
    }
    if (dataChanged && TakeChangeRestart()) Restart(CopySearch().GetOriginalInput());
}

/// A source that was not ready when the search began answers it now.
void TypeAheadSearchHandle::OnPreloadComplete(TypeAheadSource* source) {
    if (m_control != kSearchAsync) return;
    const Visit visit(*GetKIVUtilGlobals());
    TypeAheadSearchThread* search = SearchThread();
    if (!visit || !search) return;
    {
        const kiv::LockGuard guard(m_lock);
        if (!m_searchStarted || !HasSource(source) || !search->AddUnlessCanceled(source, m_params)) return;
    }
    search->Start(false);
}

/// Whether the shared threads hold a unit of this handle's, pending or running.
bool TypeAheadSearchHandle::HasWork() const {
    const TypeAheadPreloadThread* preload = PreloadThread();
    const TypeAheadSearchThread* search = SearchThread();
    return preload->HasWorkOf(static_cast<const TypeAheadPreloadObserver*>(this)) ||
           search->HasWorkOf(static_cast<const TypeAheadSearchObserver*>(this));
}

/// Until the search that was queued after `finishedBefore` others have ended, or until the handle has no work
/// left, which is so once another handle's search cancelled this one. Within a visit, from outside a unit.
void TypeAheadSearchHandle::AwaitSearch(uint32_t finishedBefore) const {
    if (TypeAheadThread::IsInsideUnit()) return;
    const TypeAheadSearchThread* search = SearchThread();
    for (;;) {
        {
            const kiv::LockGuard guard(m_lock);
            if (m_finishedSearches != finishedBefore) return;
        }
        if (!HasWork() || !search->MayStillWork() || !PreloadThread()->MayStillWork()) return;
        search->AwaitUnitEnd();
    }
}

void TypeAheadSearchHandle::CancelSearch() {
    const Visit visit(*GetKIVUtilGlobals());
    if (TypeAheadSearchThread* search = visit ? SearchThread() : nullptr) search->Cancel();
}

bool TypeAheadSearchHandle::IsCanceled() const {
    const Visit visit(*GetKIVUtilGlobals());
    return !visit || IsCanceledWithin();
}

/// Within a visit. Without a thread there is nothing to cancel.
bool TypeAheadSearchHandle::IsCanceledWithin() const {
    const TypeAheadSearchThread* search = SearchThread();
    return search && search->IsCanceled();
}

void TypeAheadSearchHandle::SetOriginalInput(const KIVustring& input) {
    const kiv::LockGuard guard(m_lock);
    m_params.SetOriginalInput(input);
    m_search.SetOriginalInput(input);
}

TypeAheadSearchParams TypeAheadSearchHandle::CopySearch() const {
    const kiv::LockGuard guard(m_lock);
    return m_search;
}
