/// @file
/// Reversing the bytes of 16-bit and 32-bit values. Each pair of names is one operation.
#pragma once

#include "kivbase/core/types.h"

KIVBASE_API uint16_t ConvBig2Little(uint16_t value);
KIVBASE_API uint16_t ConvLittle2Big(uint16_t value);
KIVBASE_API uint32_t ConvBig2Little(uint32_t value);
KIVBASE_API uint32_t ConvLittle2Big(uint32_t value);
