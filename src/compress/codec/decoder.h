/// @file
/// The decoder, which turns one codec block back into its bytes.
#pragma once

#include "compress/codec/block_codec.h"
#include "compress/codec/decode_table.h"
#include "kivbase/core/heap.h"

namespace kiv {

/// Holds the tables for dynamic codes. Serves one call at a time, and carries nothing from one to the next.
class UnCompress : public KivHeapObject {
public:
    /// The block may lie inside the destination: it is then read from a temporary copy.
    DecodeResult Decode(std::span<uint8_t> dst, std::span<const uint8_t> block);

private:
    DecodeResult Inflate(std::span<uint8_t> dst, std::span<const uint8_t> stream);

    codec::BlockTables m_tables;
};

}  // namespace kiv
