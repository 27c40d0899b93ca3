/// @file
/// Starting, watching and killing threads.
#pragma once

#include "kivbase/core/types.h"

namespace kiv::os {

/// No thread gets less stack than this, or than the platform's default.
inline constexpr size_t kLeastStackSize = size_t{1} << 20;

struct ThreadLaunch {
    int (*routine)(void*);
    void* argument;
    size_t stackSize;
    int priority;  ///< Steps above normal, -2 to 2. Raising it may be refused.
};

/// The new thread's handle, with its id in `id`; null when it cannot be made. The library stays loaded
/// until the thread has ended.
void* StartThread(const ThreadLaunch& launch, uint32_t& id);

bool IsThreadAlive(void* thread);

/// Stops the thread for good wherever it is; it releases nothing that it holds.
void KillThread(void* thread);

/// Lets go of the handle; the thread runs on.
void CloseThread(void* thread);

/// Never `kKivNoThread`.
uint32_t CurrentThreadId();

/// Zero only gives up the processor.
KIVBASE_API void SleepMs(uint32_t ms);

}  // namespace kiv::os
