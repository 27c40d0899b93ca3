#include "kivbase/os/process_exit.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <optional>

// The runtime's own registration, whose handlers without a library run at the exit and never at an unload.
extern "C" int __cxa_atexit(void (*handler)(void*), void* argument, void* library);

namespace kiv::os {
namespace {

/// Stands in for the thread's message queue.
thread_local std::optional<int> t_postedQuit;

std::atomic<bool> g_exiting = false;

void NoteExit(void*) {
    g_exiting = true;
}

}  // namespace

void ExitOrderly(int code) {
    std::exit(code);
}

void ExitAtOnce(uint32_t code) {
    _exit(static_cast<int>(code));
}

bool OtherThreadsAreGone() {
    return false;
}

// Exit handlers run in the reverse order of their registration, so this one runs before the handler that
// was registered just before it. The library is never unmapped, so the handler stays valid.
void WatchForProcessExit() {
    __cxa_atexit(NoteExit, nullptr, nullptr);
}

bool ProcessIsExiting() {
    return g_exiting;
}

void PostQuit(int code) {
    t_postedQuit = code;
}

bool TakePostedQuit(int& code) {
    if (!t_postedQuit) return false;
    code = *t_postedQuit;
    t_postedQuit.reset();
    return true;
}

}  // namespace kiv::os
