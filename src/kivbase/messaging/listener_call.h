/// @file
/// Tracks which listeners are being called, so that none is destroyed under another thread's feet.
#pragma once

#include "kivbase/messaging/callback_listener.h"

namespace kiv {

/// Spans one call through a mediator. The calls that nest on a thread form a chain on its stack.
class ListenerCall {
public:
    explicit ListenerCall(CallbackListener::Mediator& mediator);
    ~ListenerCall();
    ListenerCall(const ListenerCall&) = delete;
    ListenerCall& operator=(const ListenerCall&) = delete;

    /// Null when the listener has unregistered.
    CallbackListener* Listener() const { return m_listener; }

    static bool AnyOnThisThread();

    /// Returns once no other thread is calling through `mediator`, which must be disconnected. Meanwhile the
    /// calls of this thread count as waiting. With `unlessTheyWait` it gives up, answering false, as soon
    /// as one of those other calls waits so itself.
    static bool WaitForOtherThreads(CallbackListener::Mediator& mediator, bool unlessTheyWait = false);

    /// Deletes a disconnected listener once no other thread is calling it. When one of those calls waits in
    /// an unregistration, which may be waiting for this thread, the last call to leave deletes it instead.
    static void DeleteWhenUnused(CallbackListener& listener);

private:
    class WaitingMark;

    static uint32_t CountOwnCalls(const CallbackListener::Mediator& mediator);

    CallbackListener::Mediator& m_mediator;
    CallbackListener* m_listener;
    const ListenerCall* m_outer;
};

}  // namespace kiv
