/// @file
/// The C runtime's heap, as seen through the seam. A failure is a null result and nothing more.
#pragma once

#include <cstdlib>

#include "kivbase/os/seam.h"

namespace kiv::os {

/// Resizes `block`, or allocates when it is null. Only a new block may have size 0.
inline void* HeapResize(void* block, size_t size) {
    Seam* seam = CurrentSeam();
    if (seam && seam->FailAllocation(size)) return nullptr;
    if (block) return std::realloc(block, size);

    void* fresh = std::malloc(size);
    if (seam && fresh) seam->CountBlocks(+1);
    return fresh;
}

inline void HeapRelease(void* block) {
    if (Seam* seam = CurrentSeam(); seam && block) seam->CountBlocks(-1);
    std::free(block);
}

}  // namespace kiv::os
