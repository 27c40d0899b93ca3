/*
 * Holds the seam pointer; its release store pairs with `CurrentSeam`'s acquire load.
 */
#include "kivbase/os/seam.h"

namespace kiv::os {

constinit std::atomic<Seam*> g_seam{nullptr};

void InstallSeam(Seam* seam) {
    g_seam.store(seam, std::memory_order_release);
}

}  // namespace kiv::os
