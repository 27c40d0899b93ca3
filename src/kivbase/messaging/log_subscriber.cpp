#include "kivbase/messaging/log_subscriber.h"

#include <algorithm>

#include "kivbase/system/clock.h"

LogPublisher::LogPublisher(int32_t id, const char* name)
    : m_lastTick(TIME_GetTickCount()), m_id(id), m_name(Mem_StrDup(name)) {}

LogPublisher::LogPublisher(const LogPublisher& other)
    : KivHeapObject(),
      m_lastTick(other.m_lastTick.load()),
      m_id(other.m_id),
      m_name(Mem_StrDup(other.Name())) {}

LogSubscriber::LogSubscriber(int32_t id, int32_t subscription, LogCallback callback, void* user)
    : m_id(id), m_takesAll(subscription == kLogSubscribeToAll), m_user(user), m_callback(callback) {
    if (subscription > kLogSubscribeToAll) AddSubscription(subscription);
}

void LogSubscriber::LogHandler(LogDataMsg* record) {
    if (m_callback) m_callback(m_user, record);
}

bool LogSubscriber::IsSubscribed(int32_t publisherId) const {
    return m_takesAll ||
           std::find(m_publisherIds.begin(), m_publisherIds.end(), publisherId) != m_publisherIds.end();
}

int32_t LogSubscriber::AddSubscription(int32_t publisherId) {
    const bool added = !m_takesAll && publisherId >= 0 && m_publisherIds.Add(publisherId) > 0;
    return added ? publisherId : kLogNoId;
}

int32_t LogSubscriber::RemoveSubscription(int32_t publisherId) {
    const int32_t* kept = std::remove(m_publisherIds.begin(), m_publisherIds.end(), publisherId);
    if (kept == m_publisherIds.end()) return kLogNoId;
    m_publisherIds.SetCount(static_cast<uint32_t>(kept - m_publisherIds.begin()));
    return publisherId;
}

void LogSubscriber::RemoveAllSubscriptions() {
    m_takesAll = false;
    m_publisherIds.Empty();
}
