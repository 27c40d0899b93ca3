#include "kivbase/messaging/progress_manager.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <string_view>
#include <utility>

#include "kivbase/messaging/progress_info.h"

ProgressMgr::~ProgressMgr() {
    const kiv::LockGuard guard(*this);
    // Each is held and unlisted first: retiring it releases its children, which may change the list.
    while (m_records.Count() > 0) {
        ProgressInfo* record = m_records.Last();
        ++record->m_references;
        m_records.DeleteAt(m_records.Count() - 1);
        record->Retire();
        record->Release();
    }
}

ProgressInfo* ProgressMgr::CreateNumberedEvent() {
    const kiv::LockGuard guard(*this);
    std::array<char, sizeof "FakeEvent #4294967295"> name;
    std::snprintf(name.data(), name.size(), "FakeEvent #%" PRIu32, m_nextId);
    return AddRecord(name.data());
}

ProgressInfo* ProgressMgr::FindOrCreateEvent(const char* name) {
    const std::string_view wanted = name ? name : "";
    const kiv::LockGuard guard(*this);
    for (ProgressInfo* record : m_records) {
        if (record->m_name.c_str() != wanted) continue;
        ++record->m_references;
        return record;
    }
    return AddRecord(name);
}

ProgressInfo* ProgressMgr::FindEvent(uint32_t id) {
    const kiv::LockGuard guard(*this);
    for (ProgressInfo* record : m_records) {
        if (record->m_id != id) continue;
        ++record->m_references;
        return record;
    }
    return nullptr;
}

void ProgressMgr::ReleaseEvent(ProgressInfo*& record) {
    const kiv::LockGuard guard(*this);
    const uint32_t index = m_records.FindR(record);
    if (index == kKivNotFound) return;
    ProgressInfo* released = std::exchange(record, nullptr);
    if (--released->m_references > 0) return;
    // Unlisted first: the deletion comes back here for the children.
    m_records.DeleteAt(index);
    delete released;
}

ProgressInfo* ProgressMgr::AddRecord(const char* name) {
    const uint32_t id = m_nextId++;
    kiv::Owned<ProgressInfo> record(new ProgressInfo(KIVustring(name), id));
    // A record whose name found no memory would pass for the one with the empty name.
    const bool nameLost = record && record->m_name.empty() && name && *name;
    if (!record || nameLost || m_records.Add(record.get()) < 0) return nullptr;
    record->m_manager = this;
    return record.release();
}
