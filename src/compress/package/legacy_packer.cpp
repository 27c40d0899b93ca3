// Writing legacy packages.

#include "compress/archive/field_reader.h"
#include "compress/archive/field_writer.h"
#include "compress/archive/input_names.h"
#include "compress/archive/replacement.h"
#include "compress/archive/stored_block.h"
#include "compress/archive/stored_name.h"
#include "compress/legacy_package.h"
#include "compress/package/legacy_format.h"
#include "compress/package/name_list.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/messaging/cb_dialog.h"

namespace kiv::legacy {
namespace {

// Writes one package from front to back: WriteSignature first, then WriteRecord for each file,
// then WriteTrailer. The total in the trailer is that of the stored form even when the data is
// compressed, so a reader can compare it with the file length only in a stored package.
class Packer {
public:
    Packer(CKivFileHandleBase* package, bool compress) : m_package(package), m_compress(compress) {}

    bool WriteSignature() {
        return WriteExactly(m_package, m_compress ? kCompressedSignature : kStoredSignature);
    }

    bool WriteRecord(const KIVustring& name, const KIVustring& path) {
        const OpenFile file(FileOpen(path, kAccessRead));
        const int32_t length = file ? FileLength(file.get()) : -1;
        // A source that cannot be opened or measured fails before a byte of its record is written.
        // The package is not marked as failed, so the records already there can still be closed
        // with a trailer and kept.
        if (length < 0) return false;

        // A file of 10 bytes named "a.txt" adds 8 + 5 + 10 = 23, whether it is compressed or not.
        m_storedSize += kRecordFieldsSize + name.length() + length;
        // The length goes ahead of the data, so a file that then yields fewer bytes leaves a
        // broken record and fails the package.
        m_packageFailed = !(WriteNumber(m_package, name.length()) && WriteExactly(m_package, name.view()) &&
                            WriteNumber(m_package, length) && WriteData(file.get(), length));
        return !m_packageFailed;
    }

    /// False also for a package too long to be read, whose end `FileTell` cannot name.
    bool WriteTrailer() {
        m_packageFailed = m_packageFailed || !(WriteSignature() && WriteNumber(m_package, m_storedSize) &&
                                               FileTell(m_package) >= 0);
        return !m_packageFailed;
    }

    /// Something meant for the package did not reach it, so the package is not worth keeping.
    bool PackageFailed() const { return m_packageFailed; }

private:
    bool WriteData(CKivFileHandleBase* file, uint32_t length) {
        // An empty file writes no piece at all; otherwise each piece is a full chunk, except
        // perhaps the last.
        for (uint32_t left = length; left > 0; left -= m_piece.Size()) {
            if (!m_piece.Resize(std::min(left, kChunkSize)) || !ReadExactly(file, m_piece.Bytes()))
                return false;
            if (!(m_compress ? WriteChunk() : WriteExactly(m_package, m_piece.Bytes()))) return false;
        }
        return true;
    }

    bool WriteChunk() {
        // The reader needs both lengths: the encoded one to find the end of the block, the raw one
        // to know how much it decodes to.
        return EncodeChunk(m_block, m_piece.Bytes()) && WriteNumber(m_package, m_block.Size()) &&
               WriteNumber(m_package, m_piece.Size()) && WriteExactly(m_package, m_block.Bytes());
    }

    CKivFileHandleBase* m_package;
    bool m_compress;
    uint32_t m_storedSize = kEmptyPackageSize;  ///< Of the package in its stored form.
    bool m_packageFailed = false;
    ByteBuffer m_piece;
    ByteBuffer m_block;
};

/// Holds the paths of the files in `inputs`, and answers whether the package may be written from them.
bool CheckNames(const KIVustring& baseDir, const ListMgr<KIVustring>& files, const KIVustring& destPath,
                TakenNames& inputs) {
    const MemoryWatch memory;
    TakenNames stored;
    for (const KIVustring* name : files) {
        const KIVustring entry = name ? *name : KIVustring();
        if (!AcceptStoredName(destPath, entry, stored) || !inputs.Add(PathUnder(baseDir, entry)))
            return false;
    }
    // The output can be compared only once the path of every input has been gathered.
    return !memory.RanOut() && !OutputIsAnInput(inputs, destPath);
}

}  // namespace
}  // namespace kiv::legacy

bool Comp_PackFiles(const KIVustring& baseDir, const ListMgr<KIVustring>& files, const KIVustring& destPath,
                    bool compress, CB_Dialog* progress) {
    kiv::TakenNames inputs;
    if (!kiv::legacy::CheckNames(baseDir, files, destPath, inputs)) return false;
    kiv::Replacement package;
    if (!package.Begin(destPath, kiv::legacy::kUnfinishedSuffix, &inputs)) return false;
    CB_Dialog dialog(progress);
    dialog.SetNumSteps(static_cast<int>(files.Count()));

    kiv::legacy::Packer packer(package.File(), compress);
    const kiv::MemoryWatch memory;
    bool packed = packer.WriteSignature();
    for (uint32_t index = 0; packed && index < files.Count(); ++index) {
        const KIVustring name = files[index] ? *files[index] : KIVustring();
        const KIVustring path = kiv::PathUnder(baseDir, name);
        dialog.MessageLine1(path);
        // Memory is checked first, since a name or path built without enough of it must not reach
        // the package.
        packed = !memory.RanOut() && packer.WriteRecord(name, path);
        dialog.Step();
    }
    // Also after a failure, so that the records before a missing file can be unpacked.
    const bool ended = packer.WriteTrailer();
    // With three files of which the second is missing, the first record and the trailer are
    // committed, the third file is not tried, and the answer is still false. Once the packer
    // reports a failed package, Commit is not called.
    return !packer.PackageFailed() && package.Commit() && packed && ended;
}

bool Comp_PackFiles_Legacy(const char* baseDir, const char** names, int count, const char* destPath,
                           KivProgressFunction progress) {
    // The watch starts before the strings and the copied names, so that a failure to build them is
    // seen ahead of any packing.
    const kiv::MemoryWatch memory;
    const KIVustring base(baseDir), destination(destPath);
    ListMgr<KIVustring> files;
    if (!baseDir || !destPath || count < 1 || !kiv::CopyNames(names, count, files)) return false;
    CB_Dialog dialog(progress, -1);
    return !memory.RanOut() && Comp_PackFiles(base, files, destination, /*compress=*/false, &dialog);
}
