#include "compress/package/packer.h"

#include "compress/archive/field_reader.h"
#include "compress/archive/field_writer.h"
#include "compress/archive/input_names.h"
#include "compress/archive/replacement.h"
#include "compress/archive/stored_block.h"
#include "compress/archive/stored_name.h"
#include "compress/package/checksum.h"
#include "compress/package/header_text.h"
#include "compress/package/part_file.h"
#include "compress/package/stored_path.h"
#include "config/settings.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/files/file_operations.h"
#include "kivbase/messaging/cb_dialog.h"
#include "kivbase/os/file_system.h"

namespace kiv::xpds {
namespace {

constexpr char kStagingSuffix[] = ".tmp";

/// Letter case counts.
bool IsAlreadyCompressed(const KivFileName& file) {
    const KIVustring extension = file.GetExtension();
    return extension == "cgd" || extension == kArchiveExtension || extension == "ezp";
}

/// Holds the files in `inputs`, and answers whether a package may be written from them: under the names that
/// it would store for them, and not over one of them.
bool CheckNames(const KIVustring& baseFolder, const ListMgr<KIVustring>& files, const KIVustring& outputPath,
                const KIVustring& pathPrefix, TakenNames& inputs) {
    const MemoryWatch memory;
    const KIVustring region = Config_GetKivUStrVal("Directories", "RegionDir");
    TakenNames stored;
    for (const KIVustring* name : files) {
        if (!name) return false;
        const KivFileName file(PathUnder(baseFolder, *name));
        if (!AcceptStoredName(outputPath, GetFileInfoPath(file, pathPrefix, region), stored) ||
            !inputs.Add(file.GetFullPath())) {
            return false;
        }
    }
    return !memory.RanOut() && !OutputIsAnInput(inputs, outputPath);
}

}  // namespace

bool Packer::Pack(const KIVustring& baseFolder, const ListMgr<KIVustring>& files,
                  const KIVustring& outputPath, const KIVustring& pathPrefix, CB_Dialog* progress) {
    CleanupPackMembers();
    const MemoryWatch memory;
    TakenNames inputs;
    if (!CheckNames(baseFolder, files, outputPath, pathPrefix, inputs)) return false;
    // Neither temporary file takes the name of an input, nor the other's.
    const KIVustring stagingPath = TemporaryName(outputPath, kStagingSuffix, &inputs);
    TakenNames reserved(&inputs);
    if (memory.RanOut() || stagingPath.empty() || !reserved.Add(stagingPath)) return false;

    const bool packed = Build(baseFolder, files, outputPath, stagingPath, pathPrefix, reserved, progress) &&
                        !memory.RanOut() && m_package.Commit();
    CleanupPackMembers();
    FileErase(stagingPath);
    return packed;
}

bool Packer::Build(const KIVustring& baseFolder, const ListMgr<KIVustring>& files, const KIVustring& path,
                   const KIVustring& stagingPath, const KIVustring& pathPrefix, const TakenNames& reserved,
                   CB_Dialog* progress) {
    m_staging.reset(FileOpen(stagingPath, kAccessWrite));
    if (!m_package.Begin(path, kPartSuffix, &reserved) || !m_staging) return false;

    CB_Dialog dialog(progress);
    return PackFiles(baseFolder, files, dialog) && WritePDSSignature() && WriteXmlHeader(pathPrefix) &&
           WriteTempData(stagingPath);
}

void Packer::CleanupPackMembers() {
    m_package.Abandon();
    m_staging.reset();
    m_entries.Empty();
    m_dataSize = 0;
    m_piece = {};
    m_block = {};
}

bool Packer::PackFiles(const KIVustring& baseFolder, const ListMgr<KIVustring>& files, CB_Dialog& progress) {
    return std::ranges::all_of(files, [&](const KIVustring* name) {
        return name && PackFile(KivFileName(PathUnder(baseFolder, *name)), progress, /*forceRaw=*/false);
    });
}

bool Packer::PackFile(const KivFileName& file, CB_Dialog& progress, bool forceRaw) {
    progress.MessageLine1(file.GetFullPath());
    OpenFile source(FileOpen(file, kAccessRead));
    const int32_t length = source ? FileLength(source.get()) : -1;
    if (length < 0) return false;

    PackedFileInfo entry{.path = file,
                         .compressed = length > 0 && !forceRaw && !IsAlreadyCompressed(file),
                         .size = static_cast<uint32_t>(length),
                         .startPosition = m_dataSize};
    if (!PackBytes(source.get(), entry)) return false;
    source.reset();

    if (entry.compressedSize > entry.size) {
        return FileSeek(m_staging.get(), static_cast<int32_t>(m_dataSize), kSeekStart) == 0 &&
               PackFile(file, progress, /*forceRaw=*/true);
    }
    if (uint64_t{m_dataSize} + entry.compressedSize > kMaxPackageSize || m_entries.Add(entry) < 0)
        return false;
    m_dataSize += entry.compressedSize;
    progress.Step();
    return true;
}

bool Packer::PackBytes(CKivFileHandleBase* file, PackedFileInfo& entry) {
    Checksum checksum;
    for (FieldReader reader(file, entry.size); reader.Left() > 0;) {
        if (!reader.ReadBytes(m_piece, std::min(reader.Left(), kChunkSize))) return false;
        checksum.Add(m_piece.Bytes());
        if (entry.compressed) {
            if (!EncodeChunk(m_block, m_piece.Bytes())) return false;
            const PackedChunkInfo record{.rawLength = m_piece.Size(), .compressedLength = m_block.Size()};
            if (!Stage(record.Store(), entry) || !Stage(m_block.Bytes(), entry)) return false;
        } else if (!Stage(m_piece.Bytes(), entry)) {
            return false;
        }
    }
    entry.crc = checksum.Value();
    return true;
}

bool Packer::Stage(std::span<const uint8_t> bytes, PackedFileInfo& entry) {
    entry.compressedSize += static_cast<uint32_t>(bytes.size());
    return WriteExactly(m_staging.get(), bytes);
}

bool Packer::WritePDSSignature() {
    return WriteExactly(m_package.File(), kPackageSignature);
}

bool Packer::WriteXmlHeader(const KIVustring& pathPrefix) {
    const KIVustring region = Config_GetKivUStrVal("Directories", "RegionDir");
    const HeapArray<char> text = CreateXMLHeader(m_entries, pathPrefix, region, m_dataSize);
    if (!text) return false;
    const std::string_view terminated(text.get(), std::strlen(text.get()) + 1);
    return kHeaderOffset + terminated.size() + m_dataSize <= kMaxPackageSize &&
           WriteNumber(m_package.File(), static_cast<uint32_t>(terminated.size())) &&
           WriteExactly(m_package.File(), terminated);
}

bool Packer::WriteTempData(const KIVustring& stagingPath) {
    if (!Close(m_staging)) return false;
    m_staging.reset(FileOpen(stagingPath, kAccessRead));
    for (FieldReader data(m_staging.get(), m_dataSize); data.Left() > 0;) {
        if (!data.ReadBytes(m_piece, std::min(data.Left(), kTransferSize))) return false;
        if (!WriteExactly(m_package.File(), m_piece.Bytes())) return false;
    }
    return true;
}

}  // namespace kiv::xpds
