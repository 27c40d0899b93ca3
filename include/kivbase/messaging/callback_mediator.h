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

    /// The call that leaves last deletes the listener handed over by `DeleteAfterCalls`.
    void EndCall() {
        if (--m_calls == 0) delete m_orphan.exchange(nullptr);
    }

    uint32_t CallsUnderWay() const { return m_calls.load(); }

    /// Leaves the deletion of a disconnected listener to the last call under way. False, handing nothing
    /// over, when there is none: the caller deletes it then.
    bool DeleteAfterCalls(Listener* listener) {
        m_orphan = listener;
        return m_calls.load() > 0 || !m_orphan.exchange(nullptr);
    }

    /// Counts the calls whose threads wait in an unregistration: nobody may wait for those in turn.
    void BeginWaiting() { ++m_waitingCalls; }
    void EndWaiting() { --m_waitingCalls; }
    uint32_t WaitingCalls() const { return m_waitingCalls.load(); }

private:
    std::atomic<Listener*> m_listener;
    std::atomic<uint32_t> m_calls = 0;
    std::atomic<uint32_t> m_waitingCalls = 0;
    std::atomic<Listener*> m_orphan = nullptr;
};

/// The mediators of one message number in calling order, with a reference to each.
template <class Mediator>
class TMediatorList : public ListMgr_RC<Mediator> {
public:
    TMediatorList() : ListMgr_RC<Mediator>(kChunkSize, true) {}

private:
    static constexpr uint32_t kChunkSize = 3;
};
