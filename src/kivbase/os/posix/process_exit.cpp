#include "kivbase/os/process_exit.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace kiv::os {
namespace {

/// Stands in for the thread's message queue.
thread_local std::optional<int> t_postedQuit;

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
