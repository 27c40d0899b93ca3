/// @file
/// The small-object pools that `KIVUtilGlobals` opens at set-up and closes at teardown.
#pragma once

#include <optional>

#include "kivbase/core/allocator.h"

namespace kiv {

/// A pool whose elements may outlive it: once closed it hands out nothing, and its memory goes when the
/// last element comes back. Any thread may call, at any time.
class GlobalPool {
public:
    void Open(uint32_t elementSize);
    void Close();

    /// One element; null when the pool is not open or there is no memory.
    void* Alloc(bool noHandler = false);

    /// Takes back what `Alloc` gave; null is ignored.
    void Free(void* element);

private:
    bool AddUse();
    void DropUse();
    void ReleaseIfUnused();

    critSec m_lock;                       ///< Guards the fields; the allocator locks itself.
    std::optional<Allocator> m_elements;  ///< Stays while it has a use.
    uint32_t m_uses = 0;                  ///< The elements that are out, or being asked for.
    bool m_open = false;
};

GlobalPool& FileHandlePool();
GlobalPool& TimerAgentPool();
GlobalPool& WaiterNodePool();

}  // namespace kiv
