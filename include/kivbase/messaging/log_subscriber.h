/// @file
/// The two ends of the log: those who send records and those who receive them.
#pragma once

#include <atomic>

#include "kivbase/core/heap.h"
#include "kivbase/core/vector.h"
#include "kivbase/messaging/log_types.h"

/// A named sender of records.
class KIVBASE_API LogPublisher : public KivHeapObject {
public:
    /// `name` is copied. `Name` is null when there was no memory for that.
    LogPublisher(int32_t id, const char* name);
    LogPublisher(const LogPublisher& other);
    LogPublisher& operator=(const LogPublisher&) = delete;

    int32_t Id() const { return m_id; }
    const char* Name() const { return m_name.get(); }

    /// The milliseconds since the previous call, or since construction. Any thread may call.
    uint32_t TakeTickDelta(uint32_t now) { return now - m_lastTick.exchange(now, std::memory_order_relaxed); }

private:
    std::atomic<uint32_t> m_lastTick;
    int32_t m_id;
    kiv::HeapArray<char> m_name;
};

/// A receiver of the records of chosen publishers. The log manager's lock guards it.
class KIVBASE_API LogSubscriber : public KivHeapObject {
public:
    /// `subscription` is `kLogSubscribeToNothing`, `kLogSubscribeToAll` or one publisher's id. A negative
    /// one takes nothing. `callback` may be null.
    LogSubscriber(int32_t id, int32_t subscription, LogCallback callback, void* user);
    LogSubscriber(const LogSubscriber&) = default;
    LogSubscriber& operator=(const LogSubscriber&) = default;
    virtual ~LogSubscriber() = default;

    /// Calls the callback.
    virtual void LogHandler(LogDataMsg* record);

    /// For subscribers that have an output to open, close and flush.
    virtual void Init() {}
    virtual void Cleanup() {}
    virtual void Flush() {}

    int32_t Id() const { return m_id; }
    bool TakesAll() const { return m_takesAll; }
    bool IsSubscribed(int32_t publisherId) const;

    /// Lists the id, also a second time, and answers it. -1 when the subscriber takes all, the id is
    /// negative or there is no memory.
    int32_t AddSubscription(int32_t publisherId);

    /// Removes every entry of the id and answers it; -1 when there was none.
    int32_t RemoveSubscription(int32_t publisherId);

    /// Afterwards it takes nothing.
    void RemoveAllSubscriptions();

private:
    int32_t m_id;
    bool m_takesAll;
    void* m_user;
    LogCallback m_callback;
    TVector<int32_t> m_publisherIds;
};
