/// @file
/// Data for the codec's tests, and the codec and zlib as functions from bytes to bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv::test {

/// Allocated to size, so that the address sanitizer sees a step past either end.
using Bytes = std::vector<uint8_t>;

Bytes Noise(size_t size, unsigned seed = 1);

/// Skewed literals, and repeats of every length and distance.
Bytes Mixed(size_t size, unsigned seed = 1);

struct Sample {
    std::string name;
    Bytes data;
};

/// Empty, tiny, incompressible and repetitive data, and sizes around the encoder's window.
const std::vector<Sample>& Samples();

/// Empty when the block does not fit.
Bytes Encode(const Bytes& data);

/// The whole destination after a successful decode. A failure must be `kCompDecodeFailed`.
std::optional<Bytes> Decode(const Bytes& block, size_t room);

/// A codec block around zlib's raw stream.
Bytes ZlibEncode(const Bytes& data, int level, int strategy);

/// None unless the payload is exactly one stream.
std::optional<Bytes> ZlibDecode(const Bytes& block, size_t room);

}  // namespace kiv::test
