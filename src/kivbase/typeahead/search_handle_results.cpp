/// @file
/// Collecting a handle's results, telling the host, and building the list that it reads.
#include <algorithm>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/callbacks.h"
#include "kivbase/typeahead/ranking.h"
#include "kivbase/typeahead/search_handle.h"

void TypeAheadSearchHandle::OnNewResult(TypeAheadResult* result) {
    if (!result) return;
    {
        // This visit ends before the message goes out, so it is not held while the host's callback
        // runs.
        const StaticDataHolder::Visit visit(*GetKIVUtilGlobals());
        if (!visit || IsCanceledWithin()) return;
    }
    {
        const kiv::LockGuard guard(m_incoming);
        m_incoming.Add(*result);
    }
    // Set after the result is in the list, so a reader woken by the message finds it. While
    // syncing is deferred the flag stays set, and one message from DeferSync(false) covers the
    // whole batch.
    m_syncPending = true;
    if (!m_syncDeferred) SendSyncMessage(false);
}

void TypeAheadSearchHandle::FlushResults(TypeAheadSourceID id, bool notify) {
    {
        const kiv::LockGuard guard(m_incoming);
        // The dropped ones gather at the end, where shortening the list releases them.
        uint32_t kept = 0;
        // With id 5, sources 5, 7, 5, 8 become 7, 8, 5, 5 and `kept` ends at 2. With
        // kTypeAheadNoSource nothing is kept.
        for (TypeAheadResult*& result : m_incoming) {
            if (id != kTypeAheadNoSource && result->GetSourceID() != id)
                std::swap(m_incoming[kept++], result);
        }
        m_incoming.SetCount(kept);
    }
    SendSyncMessage(notify);
}

// Permanent results do not count, so a search that yields only those is still repeated with a
// shorter input.
bool TypeAheadSearchHandle::HasFoundSomething() const {
    const kiv::LockGuard guard(m_incoming);
    return std::any_of(m_incoming.begin(), m_incoming.end(),
                       [](const TypeAheadResult* result) { return !result->IsPermanent(); });
}

void TypeAheadSearchHandle::DeferSync(bool defer) {
    m_syncDeferred = defer;
    if (!defer) SendSyncMessage(false);
}

void TypeAheadSearchHandle::SetSmartSort(bool smart) {
    if (m_smartSort.exchange(smart) != smart) SendSyncMessage(false);
}

/// The flag is cleared before sending, so that a change during the message gets one of its own.
void TypeAheadSearchHandle::SendSyncMessage(bool force) {
    if (m_syncPending.exchange(false) || force) DKIV_InvokeCallback(m_messageId);
}

uint32_t TypeAheadSearchHandle::NumResults(uint32_t sync) {
    const kiv::LockGuard guard(m_readLock);
    SyncList(sync);
    return m_output.Count();
}

// The pointer comes from m_output, which a later call with a different sync number empties.
const TypeAheadResult* TypeAheadSearchHandle::GetResult(uint32_t index, uint32_t sync) {
    const kiv::LockGuard guard(m_readLock);
    SyncList(sync);
    return index < m_output.Count() ? m_output[index] : nullptr;
}

void TypeAheadSearchHandle::SyncToNext() {
    const kiv::LockGuard guard(m_readLock);
    SyncList(m_lastSync + 1);
}

/// Under the reader's lock.
void TypeAheadSearchHandle::SyncList(uint32_t sync) {
    // The same number reads the same snapshot: after a sync of 4, NumResults(4) and GetResult(0,
    // 4) agree even if results arrive in between, and 5 rebuilds the list.
    if (sync == m_lastSync || sync == kTypeAheadNoSync) return;
    m_output.Empty();
    {
        const kiv::LockGuard guard(m_incoming);
        m_output.Add(m_incoming);
    }
    const TypeAheadSearchParams search = CopySearch();
    // Ranks by the input last searched for, which may be a shortened one. `search` is a local copy
    // that has to outlive this call, since its input is passed by pointer.
    kiv::RankResults(m_output, m_smartSort ? &search.GetInput() : nullptr, kTypeAheadMaxResults);
    m_lastSync = sync;
}
