/// @file
/// The codec block: a 16-bit method, four reserved bytes and a payload. See docs/formats/codec_block.md.
#pragma once

#include <cstdint>

namespace kiv {

inline constexpr uint16_t kBlockMethodStored = 0;
inline constexpr uint16_t kBlockMethodDeflate = 8;
inline constexpr uint32_t kBlockHeadSize = 6;

}  // namespace kiv
