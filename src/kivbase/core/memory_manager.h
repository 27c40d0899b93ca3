/// @file
/// The policy behind the `Mem_*` functions: when the out-of-memory handler runs, and what it does.
#pragma once

#include "kivbase/os/heap.h"

namespace kiv {

/// Needs no construction, so it serves static initialisers and exit handlers in any order.
class GlobalMemMgr {
public:
    static void* Malloc(uint32_t size, const char* description, bool noHandler) {
        void* block = os::HeapResize(nullptr, size);
        if (block || size == 0 || noHandler) return block;
        return HandleAllocFailure(nullptr, size, description);
    }

    static void* Realloc(void* block, uint32_t size, const char* description, bool noHandler) {
        if (!block) return Malloc(size, description, noHandler);
        if (size == 0) {
            os::HeapRelease(block);
            return nullptr;
        }
        void* resized = os::HeapResize(block, size);
        if (resized || noHandler) return resized;
        return HandleAllocFailure(block, size, description);
    }

    /// Logs, asks the listeners for memory and retries once; then tells the user and quits. Answers the
    /// retry's block, or null while the host quits. `oldBlock` is never freed. An allocation that fails
    /// inside the handler answers null at once.
    static void* HandleAllocFailure(void* oldBlock, uint32_t size, const char* description);

    /// Adds a line to "MemCover.txt", which the first line of a run empties. The size is not written.
    static void LogFailure(uint32_t size, const char* text);
};

}  // namespace kiv
