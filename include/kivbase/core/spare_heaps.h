/// @file
/// Three allocators for the host's use. The libraries themselves use none of them.
#pragma once

#include "kivbase/core/locks.h"

class CCustomHeapBlock;

/// A lockable front to the shared heap, with the out-of-memory policy of the `Mem_*` functions. It keeps no
/// blocks of its own, so it contains and finds nothing, and its entries outlive it.
class KIVBASE_API CCustomHeap : public CCustomSync {
public:
    CCustomHeap(uint32_t /*blockSize*/, tstype lockKind, bool /*privateVector*/) : CCustomSync(lockKind) {}

    void* MallocEntry(uint32_t size);
    void* ReallocEntry(void* entry, uint32_t size);

    /// Always true.
    bool FreeEntry(void* entry);

    bool Contains(void*) const { return false; }
    CCustomHeapBlock* FindEntry(void*, KivULong&) const { return nullptr; }
};

extern "C" {

/// Reserves 16 MB of address space, unless it is reserved already. Nothing is ever put there.
KIVBASE_API void NV_AllocateGlobalHeap();

/// Releases that reservation, if there is one.
KIVBASE_API void NV_FreeGlobalHeap();

/// A general allocator with an arena of its own, for any thread. Blocks are 8-aligned and must not go to
/// `Mem_Free`. Failure is null and never reaches the out-of-memory handler. Only blocks of 256 KB or more
/// go back to the system when they are freed.
KIVBASE_API void* ArenaMalloc(size_t size);

/// Null is ignored.
KIVBASE_API void ArenaFree(void* block);

/// A null block is allocated. After a failure the block is still valid.
KIVBASE_API void* ArenaRealloc(void* block, size_t size);
}
