/*
 * Gives the program its C-style heap calls: allocation and resizing go through GlobalMemMgr, which
 * may run the out-of-memory handler, while freeing goes straight to the OS layer.
 */
#include "kivbase/core/heap.h"

#include <cstring>
#include <string_view>

#include "kivbase/core/memory_manager.h"
#include "kivbase/os/heap.h"

namespace {

template <class Char>
Char* Duplicate(const Char* text) {
    if (!text) return nullptr;
    // Counts the terminator, so "ab" takes 3 units. The caller owns the copy, or gets null if the
    // allocation failed.
    const size_t units = std::basic_string_view<Char>(text).size() + 1;
    kiv::HeapArray<Char> copy = kiv::AllocateArray<Char>(units);
    if (copy) std::memcpy(copy.get(), text, units * sizeof(Char));
    return copy.release();
}

}  // namespace

void* Mem_Malloc(uint32_t size, const char* description, bool noHandler) {
    return kiv::GlobalMemMgr::Malloc(size, description, noHandler);
}

void* Mem_Calloc(uint32_t count, uint32_t size, const char* description, bool noHandler) {
    const uint64_t bytes = uint64_t{count} * size;
    // 65536 items of 65536 bytes would wrap to 0 in 32 bits. Such a request answers null without
    // reaching the handler.
    if (bytes > UINT32_MAX) return nullptr;
    void* block = Mem_Malloc(static_cast<uint32_t>(bytes), description, noHandler);
    if (block) std::memset(block, 0, bytes);
    return block;
}

void* Mem_Realloc(void* block, uint32_t size, const char* description, bool noHandler) {
    return kiv::GlobalMemMgr::Realloc(block, size, description, noHandler);
}

void Mem_Free(void* block) {
    kiv::os::HeapRelease(block);
}

char* Mem_StrDup(const char* text) {
    return Duplicate(text);
}

KivWChar* Mem_WStrDup(const KivWChar* text) {
    return Duplicate(text);
}
