/// @file
/// What the stages of an unpack share.
#pragma once

#include "compress/archive/byte_buffer.h"
#include "compress/archive/record_archive.h"
#include "compress/archive/stored_name.h"
#include "compress/package/package_source.h"
#include "compress/package/unpack_progress.h"
#include "compress/package/xpds_format.h"
#include "kivbase/system/system_functions.h"

namespace kiv::xpds {

struct UnpackContext {
    KIVustring rootFolder;  ///< The destination when none is given.
    KIVustring saveFolder;  ///< Holds the header, and the files that cannot take their names.
    UnpackProgress progress;

    KIVustring destination{};  ///< Never empty during an unpack.
    PackageSource source{};
    uint32_t headerLength = 0;
    ByteBuffer transfer{};   ///< For bytes on their way; holds nothing between two steps.
    PackageNames package{};  ///< Of every entry of the list, also once it has left the list.

    /// Why the call in hand fails, when a step knows more than its answer tells: the entry, and the cause.
    KIVustring failedEntry{};
    KIVustring failureCause{};

    /// Fills `package` from the list. False without memory.
    [[nodiscard]] bool HoldNamesOf(const EntryList& entries);

    KIVustring FileOf(const PackedFileInfo& entry) const {
        return PathUnder(destination, entry.path.GetFullPath());
    }

    /// Whether `path` leads to the package, however it is spelt.
    bool IsPackage(const KIVustring& path) const;

    /// Where the entry's data begins in the package.
    uint64_t StartOf(const PackedFileInfo& entry) const {
        return uint64_t{kHeaderOffset} + headerLength + entry.startPosition;
    }

    /// Reads at most `limit` bytes into `transfer`, and answers those that came.
    std::span<const uint8_t> ReadPiece(uint32_t limit) {
        if (!transfer.Resize(std::min(limit, kTransferSize))) return {};
        return source.Read(transfer.Bytes());
    }

    /// Shows that `bytes` of the package were read, or need not be.
    void Advance(uint32_t bytes) { progress.Advance(bytes, source.ReadTime()); }
};

inline bool HasRoomFor(uint64_t bytes, const KIVustring& folder) {
    constexpr uint64_t kKilobyte = 1024;
    const uint64_t kilobytes = (bytes + kKilobyte - 1) / kKilobyte;
    return System_HasSufficientMemory(std::min<uint64_t>(kilobytes, UINT32_MAX), folder);
}

/// Whether the volume that a file at `path` would go to has room for it. The folders on the way need not
/// exist yet: the deepest one that does tells.
bool HasRoomAt(uint64_t bytes, const KIVustring& path);

}  // namespace kiv::xpds
