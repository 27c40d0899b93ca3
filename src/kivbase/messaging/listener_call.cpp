#include "kivbase/messaging/listener_call.h"

#include <utility>

#include "kivbase/os/process_exit.h"
#include "kivbase/os/thread.h"

namespace kiv {
namespace {

constexpr uint32_t kPollMs = 1;

thread_local const ListenerCall* t_innermostCall = nullptr;

}  // namespace

ListenerCall::ListenerCall(CallbackListener::Mediator& mediator)
    : m_mediator(mediator), m_listener(mediator.BeginCall()), m_outer(std::exchange(t_innermostCall, this)) {}

ListenerCall::~ListenerCall() {
    t_innermostCall = m_outer;
    m_mediator.EndCall();
}

bool ListenerCall::AnyOnThisThread() {
    return t_innermostCall != nullptr;
}

/// Marks the calls of this thread as waiting, for as long as it lives.
class ListenerCall::WaitingMark {
public:
    WaitingMark() {
        for (const ListenerCall* call = t_innermostCall; call; call = call->m_outer)
            call->m_mediator.BeginWaiting();
    }
    ~WaitingMark() {
        for (const ListenerCall* call = t_innermostCall; call; call = call->m_outer)
            call->m_mediator.EndWaiting();
    }
    WaitingMark(const WaitingMark&) = delete;
    WaitingMark& operator=(const WaitingMark&) = delete;
};

uint32_t ListenerCall::CountOwnCalls(const CallbackListener::Mediator& mediator) {
    uint32_t ownCalls = 0;
    for (const ListenerCall* call = t_innermostCall; call; call = call->m_outer) {
        if (&call->m_mediator == &mediator) ++ownCalls;
    }
    return ownCalls;
}

bool ListenerCall::WaitForOtherThreads(CallbackListener::Mediator& mediator, bool unlessTheyWait) {
    if (mediator.CallsUnderWay() == 0) return true;

    const uint32_t ownCalls = CountOwnCalls(mediator);
    // Marked before looking, so that of two threads that wait for each other at least one sees the other.
    const WaitingMark mark;
    // Polling keeps this rare case out of the dispatch, and notices threads that the process's exit killed.
    while (mediator.CallsUnderWay() > ownCalls && !os::OtherThreadsAreGone()) {
        if (unlessTheyWait && mediator.WaitingCalls() > ownCalls) return false;
        os::SleepMs(kPollMs);
    }
    return true;
}

void ListenerCall::DeleteWhenUnused(CallbackListener& listener) {
    CallbackListener::Mediator* mediator = listener.GetMediator();
    if (mediator && !WaitForOtherThreads(*mediator, /*unlessTheyWait=*/true) &&
        mediator->DeleteAfterCalls(&listener)) {
        return;
    }
    delete &listener;
}

}  // namespace kiv
