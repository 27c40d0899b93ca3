/// @file
/// The heap that the three libraries share, as seen through the seam. A failure is a null result and
/// nothing more.
#pragma once

#include <cstddef>

#include "kivbase/os/seam.h"

namespace kiv::os {

/// A new block of `size` bytes, which may be 0, or null.
void* HeapTake(size_t size);

/// `block`, resized to `size` bytes (above 0), perhaps moved; or null, and `block` is left as it was.
void* HeapRetake(void* block, size_t size);

/// Gives `block` back; null is allowed.
void HeapGiveBack(void* block);

/// Resizes `block`, or allocates when it is null. Only a new block may have size 0.
inline void* HeapResize(void* block, size_t size) {
    Seam* seam = CurrentSeam();
    if (seam && seam->FailAllocation(size)) return nullptr;
    if (block) return HeapRetake(block, size);

    void* fresh = HeapTake(size);
    if (seam && fresh) seam->CountBlocks(+1);
    return fresh;
}

inline void HeapRelease(void* block) {
    if (Seam* seam = CurrentSeam(); seam && block) seam->CountBlocks(-1);
    HeapGiveBack(block);
}

}  // namespace kiv::os
