/// @file
/// Files and named shared memory mapped into this process. Every failure is a null result.
#pragma once

#include "kivbase/core/types.h"

namespace kiv::os {

/// A read-only view of a whole file, which must not be empty.
void* MapFile(const char* path);

/// Creates a zeroed read-write mapping, or opens the one of that name, which keeps its size. A null or empty
/// name makes a private one. It lasts until its last handle is closed and its last view released.
void* CreateMapping(const KivWChar* name, uint32_t size);

/// A writable view of the first `size` bytes, or of all of them for 0.
void* MapView(void* mapping, uint32_t size);

/// Releases a view of either kind.
void ReleaseView(void* view);

KIVBASE_API void CloseMapping(void* mapping);

}  // namespace kiv::os
