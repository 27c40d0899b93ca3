/// @file
/// The ways in which this process ends or is asked to end.
#pragma once

#include "kivbase/core/types.h"

namespace kiv::os {

/// Ends the process in an orderly way: the exit handlers run.
[[noreturn]] void ExitOrderly(int code);

/// Ends the process without running exit handlers or flushing streams. Linux keeps the code's low 8 bits.
[[noreturn]] KIVBASE_API void ExitAtOnce(uint32_t code);

/// True once an exit has killed all other threads, as Windows does before it runs a library's exit handlers.
bool OtherThreadsAreGone();

/// For `OnLibraryEnd` on Linux: arranges that `ProcessIsExiting` answers true at the process's exit before
/// the libraries end, and false while a library is unloaded. Called at each library's start and at each
/// set-up of `kivbase`, since only a watcher registered after the program started runs early enough; a host
/// whose only set-ups come before that has its libraries torn down at the exit. On Windows the library's
/// entry point tells the two apart, and this does nothing.
KIVBASE_API void WatchForProcessExit();

/// Linux only: true while the process is ending, as opposed to a library being unloaded.
KIVBASE_API bool ProcessIsExiting();

/// Asks the calling thread's message loop to quit.
void PostQuit(int code);

/// The other end of `PostQuit`: takes the calling thread's quit request, if it has one.
KIVBASE_API bool TakePostedQuit(int& code);

}  // namespace kiv::os
