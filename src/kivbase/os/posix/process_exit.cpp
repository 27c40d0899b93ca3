#include "kivbase/os/process_exit.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <optional>

namespace kiv::os {
namespace {

/// Stands in for the thread's message queue.
thread_local std::optional<int> t_postedQuit;

std::atomic<bool> g_exiting = false;

/// How many calls register a watcher of their own, the libraries' loads among them; beyond them a process is
/// long past its start.
constexpr int kMostWatchers = 8;
std::atomic<int> g_watchers = 0;

void NoteExit() {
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

// Exit handlers run in the reverse order of their registration. The runtime's own, which ends every library
// at the exit, is registered as the program starts, after the start-up of the libraries that it loads with
// it; so a watcher registered then runs after the libraries have ended. A watcher registered by a later
// set-up runs before. This library is never unmapped, so its handlers stay valid until the end.
void WatchForProcessExit() {
    if (g_watchers.fetch_add(1) < kMostWatchers) std::atexit(NoteExit);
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
