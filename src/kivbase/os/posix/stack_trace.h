/// @file
/// The return addresses on a thread's stack. On this target it is the "context" that a walk starts from.
#pragma once

#include <pthread.h>

#include <array>
#include <cstdint>

namespace kiv::os {

struct StackTrace {
    /// From the caller of this function outwards.
    void CaptureHere();

    /// From the instruction that the signal interrupted outwards. Call it in the handler: it takes no lock
    /// and no memory.
    void CaptureInterrupted();

    /// Interrupts another thread to capture its stack. False when that thread does not answer.
    bool CaptureThread(pthread_t thread);

    std::array<uintptr_t, 256> addresses;  ///< Innermost first; a deeper stack is cut.
    size_t count = 0;
};

}  // namespace kiv::os
