/// @file
/// The checksum of a package's files: the CRC-32 of the bytes, padded with zeros to a multiple of four.
#pragma once

#include <optional>

#include "compress/archive/byte_buffer.h"
#include "kivbase/files/file_handle.h"

namespace kiv::xpds {

class Checksum {
public:
    void Add(std::span<const uint8_t> bytes);
    uint32_t Value() const;

private:
    uint32_t m_crc = 0;
    uint32_t m_length = 0;
};

/// Of the next `length` bytes of a file, read through `buffer`. Nothing when they cannot all be read.
std::optional<uint32_t> ReadChecksum(CKivFileHandleBase* file, uint32_t length, ByteBuffer& buffer);

}  // namespace kiv::xpds
