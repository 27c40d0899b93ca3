/// @file
/// Address space and memory straight from the system. Null means failure.
#pragma once

#include "kivbase/core/types.h"

namespace kiv::os {

/// Address space without access rights or memory behind it.
void* ReserveAddressSpace(size_t size);

/// Zeroed read-write memory; with `topDown`, as high in the address space as the system will put it.
void* CommitMemory(size_t size, bool topDown);

/// Gives back the whole of one reservation or commitment.
void ReleaseAddressSpace(void* base, size_t size);

}  // namespace kiv::os
