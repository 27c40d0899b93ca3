/// @file
/// Pointer lists that threads share, with events and a semaphore that announce changes.
#pragma once

#include "kivbase/core/list.h"
#include "kivbase/core/semaphore.h"

/// No list operation takes the lock: users hold it (`Enter`, `Exit`) around their accesses, and call
/// `SignalChange` after a change. The third template argument has no meaning.
template <class T, class L = critSec, int = 1>
class ListMgr_TS : public ListMgr<T>, public TCompactSync<L> {
public:
    explicit ListMgr_TS(uint32_t chunkSize = ListMgr<T>::kDefaultChunkSize, bool ownsElements = true)
        : ListMgr<T>(chunkSize, ownsElements) {
        m_isEmpty.SignalEvent();
    }

    /// Brings the two events into line with the count, then posts the semaphore once.
    void SignalChange() {
        {
            const kiv::LockGuard guard(*this);
            const bool hasElements = this->Count() > 0;
            (hasElements ? m_isEmpty : m_hasElements).ClearEvent();
            (hasElements ? m_hasElements : m_isEmpty).SignalEvent();
        }
        m_changes.Post(1);
    }

    TSem<L>& Semaphore() { return m_changes; }
    const event& HasElementsEvent() const { return m_hasElements; }
    const event& IsEmptyEvent() const { return m_isEmpty; }

private:
    TSem<L> m_changes;
    event m_hasElements;
    event m_isEmpty;
};

/// A shared list of reference-counted objects.
template <class T, class L = critSec, int Tag = 1>
class ListMgr_TS_RC : public kiv::ReferencingList<T, ListMgr_TS<T, L, Tag>> {
public:
    using kiv::ReferencingList<T, ListMgr_TS<T, L, Tag>>::ReferencingList;

    ~ListMgr_TS_RC() override {
        const kiv::LockGuard guard(*this);
        this->Empty();
        this->SignalChange();
    }
};
