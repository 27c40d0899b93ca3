/// @file
/// Chooses the lengths of a Huffman code from the frequencies of its symbols.
#pragma once

#include <cstdint>
#include <span>

namespace kiv::codec {

/// Fills `lengths`, which is as long as `frequencies`, with a complete code of at most `maxBits` bits.
/// At least two symbols get a code, even if fewer occur.
void ChooseCodeLengths(std::span<const uint32_t> frequencies, unsigned maxBits, std::span<uint8_t> lengths);

}  // namespace kiv::codec
