#include "kivbase/core/spare_heaps.h"

#include <atomic>

#include "kivbase/os/virtual_memory.h"

namespace {

constexpr size_t kReservationSize = 0x1000000;

constinit std::atomic<void*> g_reservation{nullptr};

}  // namespace

void* CCustomHeap::MallocEntry(uint32_t size) {
    return Mem_Malloc(size);
}

void* CCustomHeap::ReallocEntry(void* entry, uint32_t size) {
    return Mem_Realloc(entry, size);
}

bool CCustomHeap::FreeEntry(void* entry) {
    Mem_Free(entry);
    return true;
}

void NV_AllocateGlobalHeap() {
    if (g_reservation) return;
    void* base = kiv::os::ReserveAddressSpace(kReservationSize);
    if (!base) base = kiv::os::ReserveAddressSpace(kReservationSize);

    void* none = nullptr;
    if (base && !g_reservation.compare_exchange_strong(none, base)) {
        kiv::os::ReleaseAddressSpace(base, kReservationSize);
    }
}

void NV_FreeGlobalHeap() {
    if (void* base = g_reservation.exchange(nullptr)) kiv::os::ReleaseAddressSpace(base, kReservationSize);
}
