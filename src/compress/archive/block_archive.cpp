// Writing block archives.

#include "compress/archive/field_reader.h"
#include "compress/archive/field_writer.h"
#include "compress/archive/file_probe.h"
#include "compress/archive/input_names.h"
#include "compress/archive/replacement.h"
#include "compress/archives.h"
#include "compress/codec/block_format.h"
#include "compress/codec/encoder.h"
#include "kivbase/core/memory_watch.h"

namespace kiv {
namespace {

constexpr uint32_t kArchived = 0;
constexpr char kUnfinishedArchiveSuffix[] = ".part";
constexpr uint32_t kPieceSize = 0x300000;
constexpr uint32_t kFirstBlockRoom = 1006;
constexpr uint32_t kBlockGrowth = 0x100000;

/// Has an encoder of its own, so that a long archive does not keep the packages waiting for a pooled one.
class BlockArchiveWriter {
public:
    explicit BlockArchiveWriter(CKivFileHandleBase* archive) : m_archive(archive) {}

    /// `kArchived`, a memory failure, or `fileFailure`.
    uint32_t AddFile(const KIVustring& path, uint32_t fileFailure) {
        const FileProbe probe = ProbeFile(path);
        const OpenFile file(FileOpen(path, kAccessRead));
        if (!probe.exists || !file) return fileFailure;

        for (uint64_t left = probe.length; left > 0; left -= m_piece.Size()) {
            if (!m_piece.Resize(std::min<uint64_t>(left, kPieceSize))) return kCompZipNoMemoryToRead;
            if (!ReadExactly(file.get(), m_piece.Bytes())) return fileFailure;
            if (!EncodePiece()) return kCompZipNoMemoryToEncode;
            if (!WriteExactly(m_archive, m_block.Bytes())) {
                m_archiveFailed = true;
                return fileFailure;
            }
            m_written += m_block.Size();
        }
        return kArchived;
    }

    uint32_t Written() const { return m_written; }

    /// A block did not reach the archive whole, so the archive is not worth keeping.
    bool ArchiveFailed() const { return m_archiveFailed; }

private:
    bool EncodePiece() {
        if (!m_encoder && !MakeEncoder()) return false;
        for (uint32_t room = m_piece.Size() + kFirstBlockRoom; m_block.Resize(room); room += kBlockGrowth) {
            uint8_t* block = m_block.Bytes().data();
            std::fill_n(block, kBlockHeadSize, 0);
            const uint32_t length = m_encoder->Encode(block, room, m_piece.Bytes().data(), m_piece.Size());
            if (length > 0) return m_block.Resize(length);
        }
        return false;
    }

    bool MakeEncoder() {
        void* storage = Mem_Malloc(sizeof(Compress), nullptr, /*noHandler=*/true);
        if (storage) m_encoder.reset(new (storage) Compress);
        return storage != nullptr;
    }

    CKivFileHandleBase* m_archive;
    Owned<Compress> m_encoder;
    ByteBuffer m_piece;
    ByteBuffer m_block;
    uint32_t m_written = 0;
    bool m_archiveFailed = false;
};

/// The archive of the files before a file that cannot be read is still theirs, so it takes its name.
uint32_t Finish(Replacement& archive, const BlockArchiveWriter& writer, uint32_t result) {
    if (writer.ArchiveFailed()) return result;
    return archive.Commit() || result != kArchived ? result : kCompZipCannotStart;
}

KIVustring SourcePath(const KIVustring& dir, const char* name) {
    return dir.empty() || dir.view().ends_with('/') ? dir + name : dir + "/" + name;
}

/// False without memory.
bool HoldInputs(const char* dir, const char** names, int count, TakenNames& inputs) {
    for (int index = 0; dir && names && index < count; ++index) {
        const MemoryWatch memory;
        const KIVustring path = SourcePath(dir, names[index]);
        if (memory.RanOut() || !inputs.Add(path)) return false;
    }
    return true;
}

}  // namespace
}  // namespace kiv

uint32_t Comp_ZipFiles(const char* dir, const char** names, int count, const char* outPath,
                       uint32_t* bytesOut) {
    if (bytesOut) *bytesOut = 0;
    kiv::TakenNames inputs;
    const KIVustring output(outPath);
    if (!kiv::HoldInputs(dir, names, count, inputs)) return kCompZipNoMemoryToRead;
    if (kiv::OutputIsAnInput(inputs, output)) return kCompZipCannotStart;
    kiv::Replacement archive;
    if (!archive.Begin(output, kiv::kUnfinishedArchiveSuffix, &inputs)) return kCompZipCannotStart;
    kiv::BlockArchiveWriter writer(archive.File());
    if (count < 1) return kiv::Finish(archive, writer, kiv::kArchived);
    if (!dir || !names) return kCompZipCannotStart;

    for (int index = 0; index < count; ++index) {
        const kiv::MemoryWatch memory;
        const KIVustring path = kiv::SourcePath(dir, names[index]);
        const uint32_t result = memory.RanOut() ? kCompZipNoMemoryToRead : writer.AddFile(path, index + 1);
        if (bytesOut) *bytesOut = writer.Written();
        if (result != kiv::kArchived) return kiv::Finish(archive, writer, result);
    }
    return archive.Commit() ? kiv::kArchived : count;
}

uint32_t Comp_ZipGPSFiles(const char* dir, const char* list, const char* outPath, uint32_t* bytesOut) {
    if (bytesOut) *bytesOut = 0;
    const kiv::HeapArray<char> text(Mem_StrDup(list ? list : ""));
    if (!text) return kCompZipNoMemoryToRead;

    TVector<const char*> names;
    bool inName = false;
    for (char* next = text.get(); *next; ++next) {
        if (*next == ',') *next = '\0';
        if (*next && !inName && names.Add(next) < 0) return kCompZipNoMemoryToRead;
        inName = *next != '\0';
    }
    return Comp_ZipFiles(dir, names.Data(), static_cast<int>(names.Count()), outPath, bytesOut);
}
