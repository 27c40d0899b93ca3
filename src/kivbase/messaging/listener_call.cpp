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

void ListenerCall::WaitForOtherThreads(const CallbackListener::Mediator& mediator) {
    if (mediator.CallsUnderWay() == 0) return;

    uint32_t ownCalls = 0;
    for (const ListenerCall* call = t_innermostCall; call; call = call->m_outer) {
        if (&call->m_mediator == &mediator) ++ownCalls;
    }
    // Polling keeps this rare case out of the dispatch, and notices threads that the process's exit killed.
    while (mediator.CallsUnderWay() > ownCalls && !os::OtherThreadsAreGone()) os::SleepMs(kPollMs);
}

}  // namespace kiv
