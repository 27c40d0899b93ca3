/// @file
/// What a crash report asks about its surroundings. Nothing here needs the shared heap, a manager or a lock
/// of the libraries, and texts are in the system's narrow encoding, as the debug-help library wants them.
#pragma once

#include <span>

#include "kivbase/core/types.h"

namespace kiv::os {

/// Each fills in a terminated text, and answers false when there is none or it does not fit.
bool ReadEnvironment(const char* name, std::span<char> value);
bool ReadCurrentFolder(std::span<char> path);
bool ReadExecutablePath(std::span<char> path);
bool ReadUserName(std::span<char> name);

struct SystemRelease {
    int major, minor, build;
    char servicePack[128];
    unsigned servicePackMajor, servicePackMinor;
};

bool ReadSystemRelease(SystemRelease& release);

/// The handles by which a stack walk knows this process and this thread. A Linux thread's is its `pthread_t`.
KIVBASE_API void* CurrentProcessHandle();
KIVBASE_API void* CurrentThreadHandle();
KIVBASE_API uint32_t OwnProcessId();

/// The calling thread's last system error.
KIVBASE_API uint32_t LastErrorCode();
void SetLastErrorCode(uint32_t code);

/// Sends a text to the debugger; on Linux, to the standard error stream.
void WriteDebugOutput(const char* text);

}  // namespace kiv::os
