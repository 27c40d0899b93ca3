/// @file
/// Starting, repeating and cancelling a handle's search.
#include <string_view>
#include <utility>

#include "kivbase/text/unicode.h"
#include "kivbase/typeahead/search_handle.h"

namespace {

constexpr size_t kShortestPeeledInput = 2;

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
    if (!m_pSearchThread) return;
    SetOriginalInput(input);
    if (m_control == kSearchSync) {
        const uint32_t outer = m_syncSearcher.exchange(GetThreadID());
        StartSearch_Internal();
        m_syncSearcher = outer;
    } else {
        StartSearch_Internal();
        if (!wait) return;
        m_pPreloadThread->WaitForCompletion();
        m_pSearchThread->WaitForCompletion();
    }
    SyncList(m_lastSync + 1);
}

void TypeAheadSearchHandle::PrepareSearch(const KIVustring& input) {
    if (m_control == kSearchSync || !m_pSearchThread) return;
    StartPreload();
    {
        const kiv::LockGuard guard(m_lock);
        m_pSearchThread->ClearCancel();
        QueueSearch(input, /*prepare=*/true);
    }
    m_pSearchThread->Start(false);
}

/// Searches for what the host asked last, also if that is newer than the reason for this call, but never for
/// what was only prepared.
void TypeAheadSearchHandle::StartSearch_Internal() {
    if (m_control != kSearchSync) CancelSearch();
    StartPreload();
    FlushResults(kTypeAheadNoSource, true);
    {
        const kiv::LockGuard guard(m_lock);
        // Cleared first: a worker that is running would spend the new units under the old flag.
        m_pSearchThread->ClearCancel();
        QueueSearch(m_search.GetOriginalInput(), /*prepare=*/false);
    }
    if (m_control == kSearchSync) {
        m_pSearchThread->Finish(static_cast<TypeAheadSearchObserver*>(this));
    } else {
        m_pSearchThread->Start(false);
    }
}

/// The handle takes the search over only once it is queued: a prepare-only one that the busy thread drops
/// leaves the running search, its input and its count of pending sources as they were.
void TypeAheadSearchHandle::QueueSearch(const KIVustring& input, bool prepare) {
    const kiv::LockGuard guard(m_lock);
    TypeAheadSearchParams params = m_params;
    params.SetInput(input);
    params.SetPrepareSearch(prepare);
    params.SetOriginalInput(prepare ? input : m_search.GetOriginalInput());
    if (!m_pSearchThread->AddSearch(m_sources, params)) return;
    m_params = params;
    if (!prepare) m_search = params;
    m_pending = m_sources.Count();
    m_searchStarted = true;
}

/// Called inside a unit, whose thread goes on to run the new ones.
void TypeAheadSearchHandle::Restart(const KIVustring& input) {
    StartPreload();
    FlushResults(kTypeAheadNoSource, true);
    // A listener of that flush may have started a newer search.
    if (IsCanceled()) return;
    QueueSearch(input, /*prepare=*/false);
    if (m_syncSearcher == GetThreadID()) SyncList(m_lastSync + 1);
}

void TypeAheadSearchHandle::OnSearchComplete() {
    m_completed.SignalEvent();
    if (!m_pSearchThread || IsCanceled()) return;

    TypeAheadSearchParams params;
    bool dataChanged = false;
    {
        const kiv::LockGuard guard(m_lock);
        if (--m_pending != 0) return;
        params = m_params;
        dataChanged = std::exchange(m_dataChanged, false);
    }
    if (dataChanged) {
        // Also after a prepare: its input was never asked for, whereas the results may now be outdated.
        Restart(CopySearch().GetOriginalInput());
    } else if (!params.IsPrepareSearch() && !m_exactSearch && !HasFoundSomething()) {
        const std::string_view shorter = Peel(params.GetInput().view());
        if (shorter.size() >= kShortestPeeledInput) Restart(KIVustring(shorter));
    }
}

/// A source that was not ready when the search began answers it now.
void TypeAheadSearchHandle::OnPreloadComplete(TypeAheadSource* source) {
    if (m_control != kSearchAsync) return;
    {
        const kiv::LockGuard guard(m_lock);
        if (!m_searchStarted || !HasSource(source) || !m_pSearchThread->AddUnlessCanceled(source, m_params))
            return;
    }
    m_pSearchThread->Start(false);
}

void TypeAheadSearchHandle::CancelSearch() {
    if (m_pSearchThread) m_pSearchThread->Cancel();
}

bool TypeAheadSearchHandle::IsCanceled() const {
    return m_pSearchThread && m_pSearchThread->IsCanceled();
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
