/// @file
/// Making a thread object that really has a thread.
#pragma once

#include "kivbase/core/thread.h"

namespace kiv {

/// Null when the object or its thread cannot be made.
template <class Thread = RWinThread, class... Args>
Thread* NewThread(Args... args) {
    auto* thread = new Thread(args...);
    if (!thread || thread->ThreadId() != kKivNoThread) return thread;
    thread->ReleaseRef();
    return nullptr;
}

}  // namespace kiv
