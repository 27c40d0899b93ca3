/// @file
/// What the core asks of the layers above it. The composition root answers.
#pragma once

#include "kivbase/core/types.h"

namespace kiv {

/// Sets `kivbase` up and gives `name` a log file of its own. Answers the publisher id, or -1.
int32_t OpenDedicatedLog(const char* name);

/// The number of processors; at least 1.
int32_t CountProcessors();

}  // namespace kiv
