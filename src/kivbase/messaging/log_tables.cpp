#include <cstring>

#include "kivbase/messaging/log_manager.h"
#include "kivbase/messaging/log_table_access.h"

namespace {

template <class Entry, class Matches>
Entry* Find(const ListMgr<Entry>& table, Matches matches) {
    const auto found = std::find_if(table.begin(), table.end(), matches);
    return found == table.end() ? nullptr : *found;
}

/// Hands `entry` over to the table and answers its id; -1 when there was no memory for either.
template <class Entry>
int32_t Adopt(ListMgr<Entry>& table, kiv::Owned<Entry> entry) {
    return entry && table.Adopt(entry.get()) > 0 ? entry.release()->Id() : kLogNoId;
}

/// `entry` may be null.
template <class Entry>
kiv::Owned<Entry> TakeOut(ListMgr<Entry>& table, Entry* entry) {
    table.DeleteAt(table.FindR(entry));
    return kiv::Owned<Entry>(entry);
}

bool SameName(const char* left, const char* right) {
    return std::strcmp(left, right) == 0;
}

}  // namespace

LogPublisher* CLogMgr::FindPublisher(int32_t id) const {
    return Find(m_publishers, [id](const LogPublisher* publisher) { return publisher->Id() == id; });
}

LogSubscriber* CLogMgr::FindSubscriber(int32_t id) const {
    return Find(m_subscribers, [id](const LogSubscriber* subscriber) { return subscriber->Id() == id; });
}

LogSubscriber* CLogMgr::FindFileLogger(const char* name) const {
    return Find(m_subscribers, [name](const LogSubscriber* subscriber) {
        const auto* logger = dynamic_cast<const FileLogger*>(subscriber);
        return logger && SameName(logger->Name(), name);
    });
}

int32_t CLogMgr::AddPublisher(int32_t id, const char* name) {
    kiv::Owned<LogPublisher> publisher(new LogPublisher(id, name));
    return publisher && publisher->Name() ? Adopt(m_publishers, std::move(publisher)) : kLogNoId;
}

int32_t CLogMgr::AddSubscriber(kiv::Owned<LogSubscriber> subscriber, int32_t subscription) {
    // One that had no memory to list its publisher would never receive anything.
    const bool whole =
        subscriber && (subscription <= kLogSubscribeToAll || subscriber->IsSubscribed(subscription));
    const int32_t id = whole ? Adopt(m_subscribers, std::move(subscriber)) : kLogNoId;
    if (id != kLogNoId) ++m_nextSubscriberId;
    return id;
}

int32_t CLogMgr::CreatePublisher(const char* name) {
    if (!name) return kLogNoId;
    const kiv::ChangeTables access(m_tableLock);
    const auto hasName = [name](const LogPublisher* publisher) { return SameName(publisher->Name(), name); };
    if (const LogPublisher* existing = Find(m_publishers, hasName)) return existing->Id();

    const int32_t id = AddPublisher(m_nextPublisherId, name);
    if (id != kLogNoId) ++m_nextPublisherId;
    return id;
}

void CLogMgr::DeletePublisher(int32_t id) {
    const kiv::ChangeTables access(m_tableLock);
    TakeOut(m_publishers, FindPublisher(id));
}

int32_t CLogMgr::CreateSubscriber(int32_t subscription, LogCallback callback, void* user) {
    const kiv::ChangeTables access(m_tableLock);
    auto* subscriber = new LogSubscriber(m_nextSubscriberId, subscription, callback, user);
    return AddSubscriber(kiv::Owned<LogSubscriber>(subscriber), subscription);
}

void CLogMgr::DeleteSubscriber(int32_t id) {
    const kiv::ChangeTables access(m_tableLock);
    if (LogSubscriber* subscriber = FindSubscriber(id)) subscriber->RemoveAllSubscriptions();
}

int32_t CLogMgr::Subscribe(int32_t subscriberId, int32_t publisherId) {
    const kiv::ChangeTables access(m_tableLock);
    LogSubscriber* subscriber = FindSubscriber(subscriberId);
    if (!subscriber) return kLogNoId;
    subscriber->AddSubscription(publisherId);
    return publisherId;
}

int32_t CLogMgr::Unsubscribe(int32_t subscriberId, int32_t publisherId) {
    const kiv::ChangeTables access(m_tableLock);
    LogSubscriber* subscriber = FindSubscriber(subscriberId);
    if (subscriber && subscriber->TakesAll()) {
        subscriber->RemoveAllSubscriptions();
        for (const LogPublisher* publisher : m_publishers) subscriber->AddSubscription(publisher->Id());
    }
    if (subscriber) subscriber->RemoveSubscription(publisherId);
    return kLogNoId;
}

int32_t CLogMgr::CreateFileLogger(const char* name, int32_t subscription, int32_t maxLevel) {
    const kiv::ChangeTables access(m_tableLock);
    kiv::Owned<FileLogger> logger(new FileLogger(name, m_nextSubscriberId, subscription, maxLevel));
    const bool hasItsName = logger && SameName(logger->Name(), name ? name : "");
    return hasItsName ? AddSubscriber(std::move(logger), subscription) : kLogNoId;
}

void CLogMgr::DeleteFileLogger(int32_t subscriberId) {
    kiv::Owned<LogSubscriber> removed;  // closes its file after the lock is left
    const kiv::ChangeTables access(m_tableLock);
    removed = TakeOut(m_subscribers, FindSubscriber(subscriberId));
}

// The worker holds the tables while it delivers, so a subscriber that takes a first reference on a holder
// would wait for itself here. Such a holder goes without a log of its own.
int32_t CLogMgr::CreateDedicatedFileLogger(const char* name) {
    if (IsWorker()) return kLogNoId;
    const kiv::ChangeTables access(m_tableLock);
    const int32_t publisherId = CreatePublisher(name);
    if (publisherId == kLogNoId) return kLogNoId;

    // A second logger of the same name would empty the file and write over the first one's lines.
    LogSubscriber* logger = FindFileLogger(name);
    if (!logger) logger = FindSubscriber(CreateFileLogger(name, publisherId, eLogLevelAll));
    if (!logger || (!logger->IsSubscribed(publisherId) && logger->AddSubscription(publisherId) < 0)) {
        return kLogNoId;
    }
    DeleteDedicatedFileLogger(publisherId);
    const DedicatedFileLogger pair(name, publisherId, logger->Id(), eLogLevelAll);
    return m_dedicatedLoggers.Add(pair) > 0 ? publisherId : kLogNoId;
}

void CLogMgr::DeleteDedicatedFileLogger(int32_t publisherId) {
    const kiv::ChangeTables access(m_tableLock);
    const auto isFor = [publisherId](const DedicatedFileLogger* pair) {
        return pair->m_publisherId == publisherId;
    };
    TakeOut(m_dedicatedLoggers, Find(m_dedicatedLoggers, isFor));
}
