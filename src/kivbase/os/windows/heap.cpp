// The libraries' heap is a heap of their own, not the runtime's. An exit kills the other threads wherever
// they are, and a thread that dies inside a heap leaves that heap's lock, or the system's wait on it, taken
// for good. Other DLLs of the process that carry this runtime free into its heap as they detach at the
// exit, so threads busy in the libraries must not leave that heap so. The libraries themselves take nothing
// from their heap once the other threads are gone: what the exit still needs comes from a second heap that no
// other thread has touched, and nothing is given back.
#include "kivbase/os/heap.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "kivbase/os/process_exit.h"

namespace kiv::os {
namespace {

struct Heaps {
    HANDLE shared = nullptr;
    HANDLE atExit = nullptr;  // only the exiting thread uses it, so it takes no lock
};

constinit Heaps g_heaps;
constinit std::atomic<bool> g_made = false;
constinit std::atomic_flag g_making = ATOMIC_FLAG_INIT;

/// Made by the first allocation, which a static initialiser of any library may make, so without a guard
/// of the runtime's.
const Heaps& TheHeaps() {
    if (g_made.load(std::memory_order_acquire)) return g_heaps;
    while (g_making.test_and_set(std::memory_order_acquire)) SwitchToThread();
    if (!g_made.load(std::memory_order_relaxed)) {
        g_heaps = {HeapCreate(0, 0, 0), HeapCreate(HEAP_NO_SERIALIZE, 0, 0)};
        g_made.store(true, std::memory_order_release);
    }
    g_making.clear(std::memory_order_release);
    return g_heaps;
}

/// The heap that takes new blocks now, or null when it could not be made.
HANDLE HeapInUse() {
    const Heaps& heaps = TheHeaps();
    return OtherThreadsAreGone() ? heaps.atExit : heaps.shared;
}

bool FromExitHeap(void* block) {
    return HeapValidate(TheHeaps().atExit, 0, block) != FALSE;
}

/// A copy of a block of the shared heap in the exit heap. The old block's size is read without the shared
/// heap's lock, which a dead thread may hold; the block itself is this thread's, so nothing else changes it.
void* MoveToExitHeap(void* block, size_t size) {
    const SIZE_T old = HeapSize(TheHeaps().shared, HEAP_NO_SERIALIZE, block);
    if (old == static_cast<SIZE_T>(-1)) return nullptr;
    void* moved = HeapAlloc(TheHeaps().atExit, 0, size);
    if (moved) std::memcpy(moved, block, std::min<size_t>(size, old));
    return moved;
}

}  // namespace

void* HeapTake(size_t size) {
    HANDLE heap = HeapInUse();
    return heap ? HeapAlloc(heap, 0, size) : nullptr;
}

void* HeapRetake(void* block, size_t size) {
    HANDLE heap = HeapInUse();
    if (!heap) return nullptr;
    if (heap == TheHeaps().shared || FromExitHeap(block)) return HeapReAlloc(heap, 0, block, size);
    return MoveToExitHeap(block, size);
}

void HeapGiveBack(void* block) {
    if (block && !OtherThreadsAreGone()) HeapFree(TheHeaps().shared, 0, block);
}

}  // namespace kiv::os
