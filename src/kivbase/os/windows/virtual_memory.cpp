#include "kivbase/os/virtual_memory.h"

#include <windows.h>

#include "kivbase/os/seam.h"

namespace kiv::os {

void* ReserveAddressSpace(size_t size) {
    return SeamFailsAllocation(size) ? nullptr : VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
}

void* CommitMemory(size_t size, bool topDown) {
    if (SeamFailsAllocation(size)) return nullptr;
    return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT | (topDown ? MEM_TOP_DOWN : 0),
                        PAGE_READWRITE);
}

void ReleaseAddressSpace(void* base, size_t) {
    VirtualFree(base, 0, MEM_RELEASE);
}

}  // namespace kiv::os
