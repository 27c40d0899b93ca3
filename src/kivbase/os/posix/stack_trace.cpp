/*
 * Records return addresses by unwinding a stack, either the calling thread's or that of another
 * thread, which a signal interrupts. In the second case the asker publishes its trace in
 * `g_request` and polls `g_answered` while the handler fills the trace. `g_requestLock` admits one
 * such request at a time, because the slot and the signal's action are process-wide.
 */
#include "kivbase/os/posix/stack_trace.h"

#include <unistd.h>
#include <unwind.h>

#include <atomic>
#include <csignal>
#include <mutex>

namespace kiv::os {
namespace {

/// Ignored by default, so one that arrives after we gave up on it does no harm.
constexpr int kCaptureSignal = SIGURG;
// 10,000 sleeps of 1 ms give a thread at least ten seconds.
constexpr int kCapturePolls = 10'000;
constexpr useconds_t kCapturePollMicroseconds = 1000;

struct Collector {
    StackTrace& trace;
    bool skipping;  ///< Still among the frames of the signal handler.
};

_Unwind_Reason_Code CollectFrame(_Unwind_Context* frame, void* user) {
    auto& [trace, skipping] = *static_cast<Collector*>(user);
    int interrupted = 0;
    const uintptr_t address = _Unwind_GetIPInfo(frame, &interrupted);
    // `interrupted` is nonzero at the frame the signal broke into, so that frame is the first one
    // kept.
    skipping = skipping && !interrupted;
    if (skipping || address == 0) return _URC_NO_REASON;
    if (trace.count == trace.addresses.size()) return _URC_NORMAL_STOP;
    trace.addresses[trace.count++] = address;
    return _URC_NO_REASON;
}

void Capture(StackTrace& trace, bool inSignalHandler) {
    Collector collector{trace, inSignalHandler};
    trace.count = 0;
    _Unwind_Backtrace(CollectFrame, &collector);
}

std::mutex g_requestLock;
std::atomic<StackTrace*> g_request;  ///< Whoever takes it out, the handler or the asker, settles it.
std::atomic<bool> g_answered;

void AnswerRequest(int) {
    if (StackTrace* trace = g_request.exchange(nullptr)) {
        trace->CaptureInterrupted();
        g_answered = true;
    }
}

bool AwaitAnswer(int polls) {
    for (; !g_answered; --polls) {
        // A null here means the handler already holds the trace and is writing to it, so the wait
        // goes on past the last poll.
        if (polls <= 0 && g_request.exchange(nullptr)) return false;
        usleep(kCapturePollMicroseconds);
    }
    return true;
}

}  // namespace

void StackTrace::CaptureHere() {
    Capture(*this, false);
}

void StackTrace::CaptureInterrupted() {
    Capture(*this, true);
}

bool StackTrace::CaptureThread(pthread_t thread) {
    const std::lock_guard guard(g_requestLock);
    struct sigaction action = {};
    struct sigaction previous = {};
    action.sa_handler = AnswerRequest;
    action.sa_flags = SA_RESTART;
    sigaction(kCaptureSignal, &action, &previous);

    g_answered = false;
    g_request = this;
    // With 0 polls, a signal that could not be sent has its request withdrawn at once.
    const bool answered = AwaitAnswer(pthread_kill(thread, kCaptureSignal) == 0 ? kCapturePolls : 0);
    sigaction(kCaptureSignal, &previous, nullptr);
    return answered;
}

}  // namespace kiv::os
