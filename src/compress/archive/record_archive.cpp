// Expanding record archives. Any bytes may come here: every "zip" file of a package does.

#include "compress/archive/field_reader.h"
#include "compress/archive/field_writer.h"
#include "compress/archive/stored_block.h"
#include "compress/archive/stored_name.h"
#include "compress/archives.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/files/file_operations.h"

namespace kiv {
namespace {

struct RecordHead {
    uint32_t rawLength = 0;
    uint32_t compressedLength = 0;
    uint32_t nameLength = 0;
};

struct Expansion {
    uint32_t files = 0;
    uint32_t bytes = 0;
    bool complete = false;  ///< No record was skipped.
};

bool StaysInside(std::string_view name) {
    return !LeadsOutside(name) && !HasLeadingSeparator(name) && !HasDrivePrefix(name);
}

class RecordArchiveReader {
public:
    RecordArchiveReader(const FieldReader& archive, const KIVustring& folder, bool durably)
        : m_archive(archive), m_folder(folder), m_durably(durably) {}

    Expansion ExpandAll() {
        Expansion expansion;
        bool skipped = false;
        while (m_archive.Left() > 0) {
            RecordHead head;
            if (!ReadHead(head)) return expansion;
            const uint32_t recordEnd = m_archive.Consumed() + head.nameLength + head.compressedLength;
            if (ExpandRecord(head)) {
                ++expansion.files;
                expansion.bytes += head.rawLength;
            } else {
                skipped = true;
            }
            if (!m_archive.SkipTo(recordEnd)) return expansion;
        }
        expansion.complete = !skipped;
        return expansion;
    }

private:
    /// False also when the record does not fit in the archive.
    bool ReadHead(RecordHead& head) {
        return m_archive.ReadNumber(head.rawLength) && m_archive.ReadNumber(head.compressedLength) &&
               m_archive.ReadNumber(head.nameLength) &&
               uint64_t{head.nameLength} + head.compressedLength <= m_archive.Left();
    }

    bool ExpandRecord(const RecordHead& head) {
        const MemoryWatch memory;
        KIVustring name;
        if (!m_archive.ReadName(name, head.nameLength) || !StaysInside(name.view())) return false;
        const KIVustring path = PathUnder(m_folder, name);
        return !memory.RanOut() && m_archive.ReadBytes(m_block, head.compressedLength) &&
               DecodeExactly(m_data, head.rawLength, m_block.Bytes()) && Store(path);
    }

    /// Leaves the whole file or none.
    bool Store(const KIVustring& path) {
        OpenFile file(FileOpen(path, kAccessWrite));
        if (!file) return false;
        const bool written = WriteExactly(file.get(), m_data.Bytes());
        if (CloseWritten(file, m_durably) && written) return true;
        FileErase(path);
        return false;
    }

    FieldReader m_archive;
    KIVustring m_folder;
    bool m_durably;
    ByteBuffer m_block;
    ByteBuffer m_data;
};

Expansion Expand(const KIVustring& archive, const KIVustring& folder, bool durably) {
    const OpenFile file(FileOpen(archive, kAccessRead));
    const int32_t length = file ? FileLength(file.get()) : -1;
    if (length < 0) return {};
    return RecordArchiveReader(FieldReader(file.get(), length), folder, durably).ExpandAll();
}

}  // namespace
}  // namespace kiv

uint32_t Comp_UnzipFilesUseful(const char* archive, const char* outDir, uint32_t* filesOut,
                               uint32_t* bytesOut, bool erase) {
    const kiv::MemoryWatch memory;
    const KIVustring path(archive), folder(outDir);
    const auto expansion = memory.RanOut() ? kiv::Expansion{} : kiv::Expand(path, folder, /*durably=*/erase);
    if (erase && expansion.complete) FileErase(path);
    if (filesOut) *filesOut = expansion.files;
    if (bytesOut) *bytesOut = expansion.bytes;
    return 0;
}
