/// @file
/// The checksum of a package's files: the CRC-32 of the bytes, padded with zeros to a multiple of four.
#pragma once

#include "compress/archive/byte_buffer.h"
#include "compress/package/xpds_format.h"

namespace kiv::xpds {

class Checksum {
public:
    void Add(std::span<const uint8_t> bytes);
    uint32_t Value() const;

private:
    uint32_t m_crc = 0;
    uint32_t m_length = 0;
};

enum class Verdict { Right, Wrong, Unreadable };

/// Whether the file at `path`, of `length` bytes, has the entry's size and checksum. Reads through `buffer`.
Verdict Verify(const PackedFileInfo& entry, const KIVustring& path, uint64_t length, ByteBuffer& buffer);

}  // namespace kiv::xpds
