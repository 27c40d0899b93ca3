/// @file
/// The second stage of an unpack: turning one entry after another into a complete, checked part.
#pragma once

#include <optional>

#include "compress/package/part_file.h"
#include "compress/package/unpack_context.h"

namespace kiv::xpds {

/// An entry is under way for as long as its part is open. Where it stands in the package follows from the
/// part's length or, when it is compressed, from `m_chunks`; every call seeks there, so no failure can leave
/// the source out of step. The results are those of pds_results.h.
class EntryUnpacker {
public:
    explicit EntryUnpacker(UnpackContext& context) : m_context(context) {}

    /// Goes on with the entry as far as the budget allows. After `kPDSDone` either its part is on the disk
    /// with the right size and checksum, or its file is and there is no part. Until then, pass no other.
    int UnpackFile(const PackedFileInfo& entry, uint32_t& budget);

    /// Leaves the part on the disk, and forgets the entry.
    void Reset();

private:
    /// From a step after which the entry is still under way. Never leaves the class.
    static constexpr int kGoesOn = 4;

    /// How far a compressed entry has come. Only memory knows, so a new handler starts the entry over.
    struct Chunks {
        uint32_t consumed = 0;                  ///< Package bytes of the entry, records included.
        std::optional<PackedChunkInfo> record;  ///< Of the chunk that is being gathered.
        ByteBuffer block;                       ///< What has arrived of its codec block.
    };

    // entry_unpacker.cpp: the beginning and the end of an entry.
    int SetUnpackFileHandle(const PackedFileInfo& entry);
    int CheckInstalledFile(const PackedFileInfo& entry, const KIVustring& file, const KIVustring& part);
    int OpenPart(const PackedFileInfo& entry, const KIVustring& path);
    int CreatePart(const PackedFileInfo& entry, const KIVustring& path);
    int HandleUnpackFileStopped(Wish wish);
    int HandleUnpackFileFinished(const PackedFileInfo& entry);
    int Reject(const PackedFileInfo& entry);
    void StartOver(const PackedFileInfo& entry);

    // entry_bytes.cpp: the bytes in between.
    int UnpackBytes(const PackedFileInfo& entry, uint32_t& budget);
    int CopyRawBytes(const PackedFileInfo& entry, uint32_t& budget);
    int ReadChunkRecord(const PackedFileInfo& entry, uint32_t& budget);
    int GatherChunk(const PackedFileInfo& entry, uint32_t& budget);
    bool WriteChunk(uint32_t rawLength);
    int CompressionReadWriteError(const PackedFileInfo& entry);

    /// In package bytes of the entry.
    uint32_t Consumed(const PackedFileInfo& entry) const;
    uint32_t Remaining(const PackedFileInfo& entry) const;
    void SeekSource(const PackedFileInfo& entry);

    UnpackContext& m_context;
    PartFile m_part;
    Chunks m_chunks;
};

}  // namespace kiv::xpds
