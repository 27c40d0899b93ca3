/// @file
/// Noticing a lack of memory that left no other trace.
#pragma once

#include "kivbase/core/types.h"

namespace kiv {

/// How often the out-of-memory handler has given up, on any thread. The application quits from the first.
KIVBASE_API uint32_t FatalAllocationFailures();

/// A string that finds no memory is left empty or short, and a path built from it names some other file. So
/// code that changes files or stores texts starts a watch, builds its strings, and asks before it acts.
class MemoryWatch {
public:
    bool RanOut() const { return FatalAllocationFailures() != m_failuresAtStart; }

private:
    uint32_t m_failuresAtStart = FatalAllocationFailures();
};

}  // namespace kiv
