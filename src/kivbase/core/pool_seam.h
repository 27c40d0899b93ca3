/// @file
/// How a test reaches the allocations that a pool would hide.
#pragma once

#include "kivbase/core/heap.h"
#include "kivbase/os/seam.h"

namespace kiv {

/// Where the seam calls every pool full, asks the heap as a full pool would. True when that fails.
inline bool SeamFailsPooled(bool noHandler = false) {
    os::Seam* seam = os::CurrentSeam();
    return seam && seam->PoolsAreFull() && !AllocateArray<char>(1, noHandler);
}

}  // namespace kiv
