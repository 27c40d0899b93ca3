/// @file
/// Encoding and decoding one codec block with a pooled engine, for the archives and packages.
/// Any thread may call; both set the library up, and wait while every engine is in use.
#pragma once

#include <cstdint>
#include <span>

#include "compress/compression.h"

namespace kiv {

struct DecodeResult {
    int code;          ///< As from `Comp_UnCompress`.
    uint32_t written;  ///< 0 unless the decode succeeded.

    /// Success alone does not say that a buffer was filled: a block may decode to fewer bytes.
    bool Gave(size_t bytes) const { return code == kCompSuccess && written == bytes; }
};

/// As `Comp_Compress`, but for blocks that are stored: the reserved bytes are zeroed, so the block depends on
/// `src` alone, which must lie outside `dst`. Answers its length, or 0 when it does not fit or there is no
/// encoder.
uint32_t EncodeBlock(std::span<uint8_t> dst, std::span<const uint8_t> src);

/// As `Comp_UnCompress`, with the count of bytes written.
DecodeResult DecodeBlock(std::span<uint8_t> dst, std::span<const uint8_t> block);

}  // namespace kiv
