/// @file
/// The CRC-32 of zlib and gzip, folded with carry-less multiplies where the processor has them.
#pragma once

#include <cstdint>
#include <span>

namespace kiv::xpds {

/// Continues `crc`, which is 0 for no bytes yet, over `bytes`: the same as zlib's `crc32`, on any processor.
/// Any thread may call.
uint32_t Crc32(uint32_t crc, std::span<const uint8_t> bytes);

}  // namespace kiv::xpds
