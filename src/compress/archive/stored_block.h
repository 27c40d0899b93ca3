/// @file
/// Codec blocks as the archives and packages keep them: beside the length of their data.
#pragma once

#include "compress/archive/byte_buffer.h"
#include "compress/codec/block_codec.h"

namespace kiv {

/// Both package formats cut files into chunks of this size, so that a block never passes 128 KiB.
inline constexpr uint32_t kChunkSize = 0x1FF00;

/// Makes `block` the codec block of one chunk.
[[nodiscard]] inline bool EncodeChunk(ByteBuffer& block, std::span<const uint8_t> chunk) {
    constexpr uint32_t kRoomToGrow = 256;
    if (!block.Resize(static_cast<uint32_t>(chunk.size()) + kRoomToGrow)) return false;
    const uint32_t length = EncodeBlock(block.Bytes(), chunk);
    block.CutTo(length);
    return length > 0;
}

/// Makes `data` the contents of `block`. False unless those are exactly `rawLength` bytes.
[[nodiscard]] inline bool DecodeExactly(ByteBuffer& data, uint32_t rawLength,
                                        std::span<const uint8_t> block) {
    // The longest match, 258 bytes, takes at least two bits. A length beyond that gets no buffer.
    constexpr uint64_t kGreatestExpansion = 258 * 4;
    return rawLength <= block.size() * kGreatestExpansion && data.Resize(rawLength) &&
           DecodeBlock(data.Bytes(), block).Gave(rawLength);
}

}  // namespace kiv
