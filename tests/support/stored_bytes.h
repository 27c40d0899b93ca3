/// @file
/// The pieces of archives and packages, built by hand from their format pages.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "compress/compression.h"

namespace kiv::test {

inline const std::string kSignatureBytes = "\xCF\xAE\x99\xE4\x01\x20\xB0\xCE\x16\x16\x88";

inline std::string Little(uint64_t number) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(number >> shift);
    return bytes;
}

/// A codec block that holds the data as it is.
inline std::string StoredBlock(const std::string& data) {
    return std::string(6, '\0') + data;
}

/// The encoder's block, with zeros for its reserved bytes.
inline std::string EncodedBlock(const std::string& data) {
    std::string block(data.size() * 2 + 64, '\0');
    block.resize(Comp_Compress(reinterpret_cast<uint8_t*>(block.data()), block.size(),
                               reinterpret_cast<const uint8_t*>(data.data()), data.size()));
    return block;
}

/// One record of a record archive.
inline std::string ArchiveRecord(const std::string& name, uint64_t rawLength, const std::string& block) {
    return Little(rawLength) + Little(block.size()) + Little(name.size()) + name + block;
}

inline std::string ArchiveRecord(const std::string& name, const std::string& data) {
    return ArchiveRecord(name, data.size(), EncodedBlock(data));
}

/// Does not compress.
inline std::string NoiseBytes(size_t size, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

/// Compresses well, and no two stretches are alike.
inline std::string TextBytes(size_t size) {
    std::string text;
    for (size_t line = 0; text.size() < size; ++line) {
        text += "road " + std::to_string(line) + " runs from one junction to the next and on\n";
    }
    return text.substr(0, size);
}

}  // namespace kiv::test
