/// @file
/// The records of the XPDS package. See docs/formats/xpds.md.
#pragma once

#include "compress/package/signature.h"
#include "kivbase/core/little_endian.h"
#include "kivbase/files/file_name.h"

namespace kiv::xpds {

/// The header text follows the signature and its own length.
inline constexpr uint32_t kHeaderOffset = kSignatureSize + sizeof(uint32_t);

/// The extension of the files that are expanded as record archives once they are unpacked.
inline constexpr char kArchiveExtension[] = "zip";

/// One file of a package.
struct PackedFileInfo {
    KivFileName path;  ///< Packing: the source file. Unpacking: its place under the destination.
    bool compressed = false;
    uint32_t size = 0;
    uint32_t compressedSize = 0;
    uint32_t startPosition = 0;  ///< From the end of the header.
    uint32_t crc = 0;
};

using EntryList = ListMgr<PackedFileInfo>;

/// What stands before each codec block of a compressed file.
struct PackedChunkInfo {
    static constexpr uint32_t kStoredSize = 16;
    using Stored = std::array<uint8_t, kStoredSize>;

    uint32_t rawLength = 0;
    uint32_t compressedLength = 0;

    Stored Store() const {
        Stored bytes;
        StoreLittle(&bytes[kMagicAt], kMagic);
        StoreLittle(&bytes[kRawLengthAt], rawLength);
        StoreLittle(&bytes[kCompressedLengthAt], compressedLength);
        StoreLittle(&bytes[kCheckAt], Check());
        return bytes;
    }

    /// False for a record that is not valid.
    [[nodiscard]] bool Load(const Stored& bytes) {
        rawLength = LoadLittle<uint32_t>(&bytes[kRawLengthAt]);
        compressedLength = LoadLittle<uint32_t>(&bytes[kCompressedLengthAt]);
        return rawLength != 0 && compressedLength != 0 && Check() != 0 && bytes == Store();
    }

private:
    static constexpr uint32_t kMagic = 0x5863EA0A;
    static constexpr size_t kMagicAt = 0;
    static constexpr size_t kRawLengthAt = 4;
    static constexpr size_t kCompressedLengthAt = 8;
    static constexpr size_t kCheckAt = 12;

    uint32_t Check() const { return kMagic ^ rawLength ^ compressedLength; }
};

}  // namespace kiv::xpds
