// Reading legacy packages.

#include <optional>

#include "compress/archive/field_reader.h"
#include "compress/archive/field_writer.h"
#include "compress/archive/replacement.h"
#include "compress/archive/stored_block.h"
#include "compress/archive/stored_name.h"
#include "compress/legacy_package.h"
#include "compress/package/legacy_format.h"
#include "compress/package/log_text.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/files/file_operations.h"
#include "kivbase/messaging/callback_data.h"
#include "kivbase/messaging/callbacks.h"
#include "kivbase/messaging/cb_dialog.h"
#include "kivbase/os/thread.h"

namespace kiv::legacy {
namespace {

using OnePath = LogText<KIVustring>;
using TwoTexts = LogText<KIVustring, KIVustring>;

constexpr OnePath kLogBadHeader{eLogLevelError, "UnPack: Invalid PDS File - %s - header mismatch"};
constexpr OnePath kLogBadTrailer{eLogLevelError, "UnPack: Invalid PDS File - %s - trailer mismatch"};
constexpr OnePath kLogBadSize{eLogLevelError, "UnPack: Invalid PDS File - %s - size mismatch"};
constexpr TwoTexts kLogCannotOpen{eLogLevelError, "Comp_UnpackFiles: %s could not open %s"};
constexpr OnePath kLogCannotWrite{eLogLevelError, "Comp_UnpackFiles: %s could not write bytes"};
constexpr OnePath kLogCancelled{eLogLevelInfo, "Comp_UnpackFiles: %s cancelled"};
constexpr TwoTexts kLogOutcome{eLogLevelInfo, "Comp_UnpackFiles: %s %s"};

constexpr WarningText<KIVustring, KIVustring> kWarnRefusedName{
    "Unpacking %s: refused, as it holds a file that cannot be installed or would land on another: %s"};

constexpr uint32_t kBytesPerStep = 2;
// A package of 1,000,000 bytes reports within a file once more than 10,000 bytes have been read
// since the last report.
constexpr uint32_t kReportsPerPackage = 100;

enum class Form { Stored, Compressed };

// On success the file stands just behind the signature, which Recognize relies on to read the
// total. The pointer must lead to kSignatureSize bytes.
bool HasSignatureAt(CKivFileHandleBase* file, uint32_t offset, const uint8_t* signature) {
    Signature found;
    return FileSeek(file, static_cast<int32_t>(offset), kSeekStart) == 0 && ReadExactly(file, found) &&
           std::equal(found.begin(), found.end(), signature);
}

/// Nothing for a file that is no whole package.
std::optional<Form> Recognize(CKivFileHandleBase* file, const KIVustring& path, uint32_t length) {
    // The stored form is tried without logging, since a miss may only mean that the package is
    // compressed. The second try logs.
    if (CheckPackageSignature(file, path, length, kStoredSignature.data(), kSignatureSize, false)) {
        uint32_t total = 0;
        // The trailer's signature was the last thing read, so the total is next in the file.
        if (FieldReader(file, sizeof total).ReadNumber(total) && total == length) return Form::Stored;
        kLogBadSize(path);
    } else if (CheckPackageSignature(file, path, length, kCompressedSignature.data(), kSignatureSize, true)) {
        // The total is not compared here, because the packer writes the size of the stored form,
        // which is not the length of a compressed package.
        return Form::Compressed;
    }
    return std::nullopt;
}

// Holds references only, so copies of it still depend on the arguments and the dialog of
// Comp_UnpackFiles.
struct Request {
    const KIVustring& package;
    const KIVustring& destDir;
    CB_Dialog& dialog;
};

/// As the record's file is named under the destination.
void Normalize(KIVustring& name, Form form) {
    // Separators are replaced first, so that a leading "./" is found as ".\" below. "./Maps/A.txt"
    // becomes "Maps\A.txt" in a stored package and "maps\a.txt" in a compressed one. CollectNames
    // and UnpackRecord must both go through here, or the names checked would not be the names
    // written.
    name.replaceallchar("/", "\\", static_cast<int>(name.length()));
    if (form == Form::Compressed) name.to_lower();
    constexpr std::string_view kThisFolder = ".\\";
    if (name.view().starts_with(kThisFolder)) name = name.substr(kThisFolder.size());
}

/// Passes the data of a record whose file is `length` bytes long.
bool SkipData(FieldReader& records, uint32_t length, Form form) {
    // A length beyond the records, such as 500 with 300 bytes left, moves to their end and ends
    // the walk; UnpackRecord then fails on that same record.
    if (form == Form::Stored) return records.SkipTo(records.Consumed() + std::min(length, records.Left()));
    for (uint32_t left = length; left > 0;) {
        uint32_t compressedLength = 0;
        uint32_t rawLength = 0;
        // A raw length of 0 would bring the loop no nearer to its end, and one above what is left
        // would wrap the subtraction. A file of 100 bytes may come as chunks of 60 and 40, but not
        // of 60 and 50.
        if (!records.ReadNumber(compressedLength) || !records.ReadNumber(rawLength) || rawLength == 0 ||
            rawLength > left || compressedLength > records.Left() ||
            !records.SkipTo(records.Consumed() + compressedLength)) {
            return false;
        }
        left -= rawLength;
    }
    return true;
}

/// Whether a record's name may be written under the destination: one that leaves it, or that no folder can
/// hold, is refused.
bool StaysInside(const Request& request, std::string_view name) {
    // Without a destination folder, a name such as "\a.txt" would start at the root instead of the
    // current folder.
    const bool fromRoot = request.destDir.empty() && HasLeadingSeparator(name);
    return IsInstallable(name) && !fromRoot;
}

/// The files that the package brings, and the package itself: no file on its way may take their names, and
/// no two files may have one name, which would leave only one of them. A name that cannot be installed fails
/// the unpack before anything is written. A walk that fails stops early, as the unpack will.
bool CollectNames(const Request& request, CKivFileHandleBase* file, uint32_t length, Form form,
                  TakenNames& taken) {
    taken.AddSource(request.package);
    // The reader is limited to the records, without the two signatures and the total. Unpack has
    // made sure that the length is no smaller than that, so the subtraction cannot wrap.
    FieldReader records(file, length - kEmptyPackageSize);
    while (records.Left() > 0) {
        uint32_t nameLength = 0;
        uint32_t fileLength = 0;
        KIVustring name;
        if (!records.ReadNumber(nameLength) || !records.ReadName(name, nameLength) ||
            !records.ReadNumber(fileLength)) {
            // A damaged record ends the walk but not the unpack: the records before it are still
            // written, and UnpackAll fails when it gets there.
            break;
        }
        Normalize(name, form);
        const KIVustring path = PathUnder(request.destDir, name);
        // Names are compared after Normalize, so "A.txt" and "a.txt" collide in a compressed
        // package.
        if (!StaysInside(request, name.view()) || taken.Holds(path)) {
            kWarnRefusedName(request.package, name);
            return false;
        }
        if (!taken.Add(path)) return false;
        if (!SkipData(records, fileLength, form)) break;
    }
    // Back to the first record, where the Unpacker's own reader has to start.
    return FileSeek(file, kSignatureSize, kSeekStart) == 0;
}

/// Walks the records between the two signatures.
class Unpacker {
public:
    // The file must stand just behind the first signature, and the length must be at least
    // kEmptyPackageSize.
    Unpacker(const Request& request, const TakenNames& taken, CKivFileHandleBase* file, uint32_t length,
             Form form)
        : m_request(request),
          m_taken(taken),
          m_records(file, length - kEmptyPackageSize),
          m_form(form),
          m_reportEvery(length / kReportsPerPackage) {}

    // Each round starts with the name length already read, and reads that of the next record at
    // its end. A package without records succeeds. Files committed before a failing record stay in
    // place.
    bool UnpackAll() {
        if (m_records.Left() == 0) return true;
        uint32_t nameLength = 0;
        bool unpacked = m_records.ReadNumber(nameLength);
        for (bool more = true; unpacked && more;) {
            unpacked = UnpackRecord(nameLength);
            more = m_records.Left() > 0;
            if (more && !m_records.ReadNumber(nameLength)) unpacked = false;
            ReportProgress();
        }
        return unpacked;
    }

private:
    bool UnpackRecord(uint32_t nameLength) {
        const MemoryWatch memory;
        KIVustring name;
        uint32_t length = 0;
        if (!m_records.ReadName(name, nameLength) || !m_records.ReadNumber(length)) return false;
        // In a compressed package the length is that of the decoded file, which may rightly exceed
        // the bytes left, so there ReadPiece checks chunk by chunk instead.
        if (m_form == Form::Stored && length > m_records.Left()) return false;
        Normalize(name, m_form);
        if (!StaysInside(m_request, name.view())) return false;

        // The package itself would be gone once it was replaced, and it is read still.
        const KIVustring path = PathUnder(m_request.destDir, name);
        if (memory.RanOut() || m_taken.IsSource(path)) return false;
        Replacement out;
        if (!out.Begin(path, kUnfinishedSuffix, &m_taken)) {
            kLogCannotOpen(m_request.package, path);
            return false;
        }
        // Commit comes only after all data has been copied, so a file that is cut short or
        // cancelled is not committed.
        return CopyData(out.File(), length) && CheckWrite(out.Commit());
    }

    bool CopyData(CKivFileHandleBase* out, uint32_t length) {
        for (uint32_t left = length; left > 0; left -= m_piece.Size()) {
            // Only the write goes through CheckWrite, so that a damaged package is not shown to
            // the user as a failed write.
            if (!ReadPiece(left) || !CheckWrite(WriteExactly(out, m_piece.Bytes()))) return false;
            if (m_request.dialog.Is_Cancelled()) {
                kLogCancelled(m_request.package);
                return false;
            }
            if (m_records.Consumed() - m_reported > m_reportEvery) ReportProgress();
        }
        return true;
    }

    /// Fills `m_piece` with at most `left` bytes of the file.
    bool ReadPiece(uint32_t left) {
        if (m_form == Form::Stored) return m_records.ReadBytes(m_piece, std::min(left, kTransferSize));

        uint32_t compressedLength = 0;
        uint32_t rawLength = 0;
        // The order matters: both lengths are read before they are used, and the raw length is
        // held to one chunk and to the rest of the file before anything is decoded. With 100 bytes
        // left, a chunk that claims 120 fails.
        const bool decoded = m_records.ReadNumber(compressedLength) && m_records.ReadNumber(rawLength) &&
                             rawLength <= std::min(left, kChunkSize) &&
                             m_records.ReadBytes(m_block, compressedLength) &&
                             DecodeExactly(m_piece, rawLength, m_block.Bytes());
        os::SleepMs(0);  // A long unpack must not starve the other threads.
        return decoded;
    }

    /// Tells the user of a failed write, which most likely means a full disk.
    bool CheckWrite(bool written) const {
        if (written) return true;
        kLogCannotWrite(m_request.package);
        const CBDataUIMsg message(eKivEventUnpackWriteFailed);
        DKIV_InvokeCallback(EMsgUIMessage, &message);
        return false;
    }

    void ReportProgress() {
        const uint32_t unreported = m_records.Consumed() - m_reported;
        // Rounds up, so that 5 bytes count as 3 steps and a small record still moves the progress.
        m_request.dialog.Step((unreported + kBytesPerStep - 1) / kBytesPerStep);
        m_reported = m_records.Consumed();
    }

    Request m_request;
    // Belongs to Unpack, whose local list outlives this object.
    const TakenNames& m_taken;
    FieldReader m_records;
    Form m_form;
    uint32_t m_reportEvery;
    uint32_t m_reported = 0;
    // Both buffers are kept between pieces and records; the block holds encoded bytes and is used
    // only for the compressed form.
    ByteBuffer m_block;
    ByteBuffer m_piece;
};

bool Unpack(const Request& request, CKivFileHandleBase* file) {
    const int32_t length = FileLength(file);
    // The comparison is signed, so that a negative length from a failed FileLength is refused too.
    if (length < static_cast<int32_t>(kEmptyPackageSize)) return false;
    const std::optional<Form> form = Recognize(file, request.package, length);
    if (!form || !request.dialog.CanRun(kKivWaitForever)) return false;

    request.dialog.SetNumSteps(static_cast<int>(length / kBytesPerStep));
    TakenNames taken;
    // Recognize left the file in the trailer, so it goes back to the first record. All names are
    // collected before the Unpacker writes its first file.
    return FileSeek(file, kSignatureSize, kSeekStart) == 0 &&
           CollectNames(request, file, length, *form, taken) &&
           Unpacker(request, taken, file, length, *form).UnpackAll();
}

}  // namespace
}  // namespace kiv::legacy

// The unnamed size is not used; kSignatureSize bytes are compared at both ends.
bool CheckPackageSignature(CKivFileHandleBase* file, const KIVustring& path, uint32_t fileLength,
                           const unsigned char* signature, uint32_t, bool log) {
    using namespace kiv::legacy;
    if (!HasSignatureAt(file, 0, signature)) {
        if (log) kLogBadHeader(path);
        return false;
    }
    // The length is tested first, as the offset of the trailer would wrap for a shorter file.
    if (fileLength < kTrailerSize || !HasSignatureAt(file, fileLength - kTrailerSize, signature)) {
        if (log) kLogBadTrailer(path);
        return false;
    }
    return true;
}

bool Comp_UnpackFiles(const KIVustring& package, const KIVustring& destDir, bool erase, CB_Dialog* progress) {
    kiv::OpenFile file(FileOpen(package, kAccessRead));
    if (!file) return false;
    CB_Dialog dialog(progress);

    const bool unpacked = kiv::legacy::Unpack({package, destDir, dialog}, file.get());
    // Signatures and total are never counted as steps, and rounding adds some, so the position is
    // set to the end here, after a failure as well but not after a cancel.
    if (!dialog.Is_Cancelled()) dialog.ResetPosition(dialog.GetNumSteps());
    // The package is closed before it is erased, since a system may refuse to delete an open file.
    file.reset();
    // A failed erase does not change the answer, which speaks of the unpack alone.
    if (erase && unpacked) FileErase(package);
    kiv::legacy::kLogOutcome(package, unpacked ? "Successful" : "Failed");
    return unpacked;
}

bool Comp_UnpackFiles_Legacy(const char* package, const char* destDir, bool erase,
                             KivProgressFunction progress) {
    if (!package || !destDir) return false;
    CB_Dialog dialog(progress, -1);
    const kiv::MemoryWatch memory;
    const KIVustring path(package), folder(destDir);
    // Paths that were built without enough memory must not be opened, so the watch is asked first.
    return !memory.RanOut() && Comp_UnpackFiles(path, folder, erase, &dialog);
}
