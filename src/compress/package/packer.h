/// @file
/// The packing half of `CKivPDSHandler`.
#pragma once

#include "compress/archive/byte_buffer.h"
#include "compress/archive/replacement.h"
#include "compress/package/xpds_format.h"
#include "kivbase/files/file_io.h"

class CB_Dialog;

namespace kiv::xpds {

/// The header comes first in a package but is known last, so the data waits in a staging file meanwhile.
/// The package itself grows under a ".part" name, and takes the place of an older one only once it is whole
/// and on the disk. The public members are those of `CKivPDSHandler`.
class Packer {
public:
    bool Pack(const KIVustring& baseFolder, const ListMgr<KIVustring>& files, const KIVustring& outputPath,
              const KIVustring& pathPrefix, CB_Dialog* progress);
    void CleanupPackMembers();

private:
    /// Writes the whole package beside `path`, for `Commit` to name.
    bool Build(const KIVustring& baseFolder, const ListMgr<KIVustring>& files, const KIVustring& path,
               const KIVustring& stagingPath, const KIVustring& pathPrefix, const TakenNames& reserved,
               CB_Dialog* progress);
    bool PackFiles(const KIVustring& baseFolder, const ListMgr<KIVustring>& files, CB_Dialog& progress);
    bool PackFile(const KivFileName& file, CB_Dialog& progress, bool forceRaw);

    /// Stages `entry.size` bytes of the file, and fills in the entry's compressed size and checksum.
    bool PackBytes(CKivFileHandleBase* file, PackedFileInfo& entry);
    bool Stage(std::span<const uint8_t> bytes, PackedFileInfo& entry);

    bool WritePDSSignature();
    bool WriteXmlHeader(const KIVustring& pathPrefix);
    bool WriteTempData(const KIVustring& stagingPath);

    Replacement m_package;
    OpenFile m_staging;
    EntryList m_entries;
    uint32_t m_dataSize = 0;  ///< Of the entries so far. The staging file may hold leftovers beyond it.
    ByteBuffer m_piece;
    ByteBuffer m_block;
};

}  // namespace kiv::xpds
