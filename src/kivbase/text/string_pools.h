/// @file
/// Where string bodies and string objects live. The pools are made on first use and never destroyed, and any
/// thread may use them. A null result means that there is no memory.
#pragma once

#include "kivbase/core/types.h"

namespace kiv {

/// Storage for a body header and `capacity` + 1 units. The capacity is a multiple of 8 and not 0.
template <class T>
void* AllocateStringBody(uint32_t capacity);

template <class T>
void FreeStringBody(void* body, uint32_t capacity);

/// Storage for a string object. That of a host's larger, derived class comes from the heap.
void* AllocateStringObject(size_t size);
void FreeStringObject(void* object, size_t size);

}  // namespace kiv
