/// @file
/// Where a deflate block's codes come from: the fixed ones, or the head of a dynamic block.
#pragma once

#include "compress/codec/bit_reader.h"

namespace kiv::codec {

const BlockTables& FixedTables();

/// False when the head is cut short or its codes are unusable. Symbols that must not occur may have codes,
/// and the distance code may be incomplete; it may be empty only if no length symbol is listed.
[[nodiscard]] bool ReadDynamicTables(BitReader& in, BlockTables& tables);

}  // namespace kiv::codec
