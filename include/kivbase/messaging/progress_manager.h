/// @file
/// The list of all progress records and their one lock. `KIVUtilGlobals::GetProgressMgr` answers it.
#pragma once

#include "kivbase/core/locks.h"
#include "kivbase/core/vector.h"

class ProgressInfo;

/// Any thread may call. A record that is handed out carries one reference, which `ReleaseEvent` takes back.
class KIVBASE_API ProgressMgr : public CCustomSync {
public:
    /// Records that handles still hold are retired: they count as no record, and go with their last handle.
    ~ProgressMgr() override;

    /// A new record named "FakeEvent #" and its id; null when there is no memory.
    ProgressInfo* CreateEvent() { return CreateNumberedEvent(); }

    /// The first record of exactly that name, or a new one; null when there is no memory. A null name is
    /// the empty one.
    ProgressInfo* FindOrCreateEvent(const char* name);

    /// The record with that id, or null.
    ProgressInfo* FindEvent(uint32_t id);

    /// Nulls `record` and deletes it with its last reference. Leaves alone one that is not in the list.
    void ReleaseEvent(ProgressInfo*& record);

private:
    ProgressInfo* CreateNumberedEvent();
    ProgressInfo* AddRecord(const char* name);

    TVector<ProgressInfo*> m_records;
    uint32_t m_nextId = 0;
};
