/// @file
/// What the processor offers beyond the x86-64 base, for the hot loops that have a faster copy for it.
#pragma once

#include "kivbase/core/types.h"

namespace kiv::os {

/// True when the processor shifts by a count in any register and takes a word's low bits in one instruction
/// each (BMI2), which small devices may lack. Any thread may call; the processor is asked once. A test seam
/// can answer false, so that the plain loops are tested on every machine.
KIVBASE_API bool HasWideShifts();

/// True when the processor multiplies 64-bit words without carries (PCLMULQDQ), which checksums fold data
/// with. As `HasWideShifts` in every other respect.
KIVBASE_API bool HasCarrylessMultiply();

}  // namespace kiv::os
