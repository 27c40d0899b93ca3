/*
 * Obtains address space and memory as private anonymous mappings, and gives them back by base and
 * size.
 */
#include "kivbase/os/virtual_memory.h"

#include <sys/mman.h>

#include "kivbase/os/seam.h"

namespace kiv::os {
namespace {

void* MapAnonymous(size_t size, int protection) {
    if (SeamFailsAllocation(size)) return nullptr;
    void* base = mmap(nullptr, size, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // `mmap` reports failure as `MAP_FAILED`, not null.
    return base == MAP_FAILED ? nullptr : base;
}

}  // namespace

void* ReserveAddressSpace(size_t size) {
    // Without access rights, touching the range faults.
    return MapAnonymous(size, PROT_NONE);
}

void* CommitMemory(size_t size, bool /*topDown: Linux places every mapping that way*/) {
    return MapAnonymous(size, PROT_READ | PROT_WRITE);
}

void ReleaseAddressSpace(void* base, size_t size) {
    munmap(base, size);
}

}  // namespace kiv::os
