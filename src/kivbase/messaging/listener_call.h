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

    /// Returns once no other thread is calling through `mediator`, which must be disconnected.
    static void WaitForOtherThreads(const CallbackListener::Mediator& mediator);

private:
    CallbackListener::Mediator& m_mediator;
    CallbackListener* m_listener;
    const ListenerCall* m_outer;
};

}  // namespace kiv
