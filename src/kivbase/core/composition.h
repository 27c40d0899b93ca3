/// @file
/// What the core asks of the layers above it. The composition root answers.
#pragma once

#include "kivbase/core/types.h"

class KIVUtilGlobals;

namespace kiv {

/// For the process's exit, once the globals are closed: pauses the timers and writes the log out. Frees
/// nothing and ends no thread, since other threads may still be inside.
void WriteOutAtExit(KIVUtilGlobals& globals);

/// Sets `kivbase` up and gives `name` a log file of its own. Answers the publisher id, or -1.
int32_t OpenDedicatedLog(const char* name);

/// The number of processors; at least 1.
int32_t CountProcessors();

}  // namespace kiv
