/// @file
/// The link between the callback manager's lists and one listener.
#pragma once

#include <atomic>

#include "kivbase/core/list.h"
#include "kivbase/core/lockable.h"

/// The lists, and the copies that dispatches take of them, point at mediators and never at listeners. So
/// one store cuts every path to a listener, while those copies stay valid.
template <class Listener>
class TCallbackMediator : public TLockable<critSec> {
public:
    explicit TCallbackMediator(Listener* listener) : m_listener(listener) {}

    /// Null once the listener has unregistered.
    Listener* GetListener() const { return m_listener.load(); }

    /// Cuts the link for good. False, changing nothing, when it leads to another listener.
    bool Disconnect(Listener* listener) {
        return m_listener.compare_exchange_strong(listener, nullptr) || !listener;
    }

    /// Counts a call and answers the listener to call, if any. The count comes first, so whoever disconnects
    /// and then finds no call under way knows that none will follow.
    Listener* BeginCall() {
        ++m_calls;
        return GetListener();
    }

    void EndCall() { --m_calls; }
    uint32_t CallsUnderWay() const { return m_calls.load(); }

private:
    std::atomic<Listener*> m_listener;
    std::atomic<uint32_t> m_calls = 0;
};

/// The mediators of one message number in calling order, with a reference to each.
template <class Mediator>
class TMediatorList : public ListMgr_RC<Mediator> {
public:
    TMediatorList() : ListMgr_RC<Mediator>(kChunkSize, true) {}

private:
    static constexpr uint32_t kChunkSize = 3;
};
