#include "compress/package/unpacker.h"

#include "compress/package/final_names.h"
#include "compress/package/name_claims.h"
#include "compress/package/part_file.h"
#include "compress/package/unpacker_log.h"
#include "compress/pds_results.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/files/file_operations.h"

namespace kiv::xpds {
namespace {

constexpr WarningText<KIVustring, int32_t, KIVustring, KIVustring> kWarnUnpackFailed{
    "Unpacking %s failed with %d at %s: %s"};

const char* FailureCause(int result) {
    switch (result) {
        case kPDSNoSource: return "no package, an empty one, or no set-up";
        case kPDSBadSignature: return "the file is not a package";
        case kPDSReadError: return "bytes of the package are missing or damaged, or a part cannot be opened";
        case kPDSBadHeader: return "the header cannot be turned into a list of files";
        case kPDSHeaderWriteError: return "the header cannot be stored in the save folder";
        case kPDSFileWriteError: return "a file cannot be written or named, or came out wrong";
        case kPDSNoSpace: return "there is not enough free space";
        default: return "unknown";
    }
}

}  // namespace

int Unpacker::SetupUnpack(CKivFileHandleBase* source, const KIVustring& destination, CB_Dialog* progress,
                          uint32_t budget) {
    const KIVustring package = source ? source->Path() : KIVustring();
    return Warned(package, Setup(source, destination, progress, budget));
}

int Unpacker::ContinueUnpack(uint32_t budget) {
    // A handle that was only tested may be closed by now.
    const bool underWay = CanContinueUnpack() && m_state != State::Idle;
    const KIVustring package = underWay ? m_context.source.Handle()->Path() : KIVustring();
    return Warned(package, Continue(budget));
}

int Unpacker::Warned(const KIVustring& package, int result) {
    if (result < 0) {
        const bool inEntries = m_currentEntry < m_entries.Count();
        const KIVustring entry = !m_context.failedEntry.empty() ? m_context.failedEntry
                                 : inEntries             ? m_entries[m_currentEntry]->path.GetFullPath()
                                 : m_entries.Count() > 0 ? m_entries.Last()->path.GetFullPath()
                                                         : KIVustring("the header");
        const KIVustring cause =
            m_context.failureCause.empty() ? KIVustring(FailureCause(result)) : m_context.failureCause;
        kWarnUnpackFailed(package, result, entry, cause);
    }
    m_context.failedEntry = KIVustring();
    m_context.failureCause = KIVustring();
    return result;
}

int Unpacker::Setup(CKivFileHandleBase* source, const KIVustring& destination, CB_Dialog* progress,
                    uint32_t budget) {
    kLogSetupBegins();
    ResetUnpackMembers(false);
    const int32_t length = FileLength(source);
    if (length <= 0) {
        (source ? kLogEmptySource : kLogNoSourceToSetUp)();
        return kPDSNoSource;
    }

    // Under no folder at all, a stored path could name a drive or start at its root.
    m_context.destination = destination.empty() ? m_context.rootFolder : destination;
    if (m_context.destination.empty()) m_context.destination = ".";
    if (m_context.destination.empty()) return kPDSReadError;  // no memory even for that
    m_context.source.SetHandle(source);
    m_context.progress.Begin(progress, length);

    if (const int result = IsPDSValid(); result != kPDSDone) {
        kLogInvalidSource();
        return result;
    }
    if (const int result = ReadHeaderLength(); result != kPDSDone) return result;
    kLogSetupComplete();
    m_state = State::UnderWay;
    return Continue(budget);
}

int Unpacker::Continue(uint32_t budget) {
    if (!CanContinueUnpack() || m_state == State::Idle) {
        kLogNoSourceToContinue();
        return kPDSNoSource;
    }
    const int result = m_state == State::Finished ? kPDSDone : RunStages(budget);
    if (result == kPDSDone) m_state = State::Finished;
    if (result == kPDSCancelled) ResetUnpackMembers(true);
    return result;
}

void Unpacker::ResetUnpackMembers(bool cleanUp) {
    kLogResetting();
    m_context.progress.End();
    m_header.ClosePart();
    m_entry.Reset();
    if (cleanUp) {
        kLogResetCleansUp();
        CleanupPDSFiles();
    } else {
        kLogResetDropsList();
    }
    m_entries.Empty();
    m_currentEntry = 0;
    m_header.Reset();
    m_state = State::Idle;

    kLogForgettingSource();
    m_context.destination = KIVustring();
    m_context.headerLength = 0;
    m_context.transfer = {};
    m_context.package.files.Clear();
    m_context.package.parts.Clear();
    m_context.source = {};
}

int Unpacker::IsPDSFileValid(CKivFileHandleBase* source) {
    m_context.source.SetHandle(source);
    if (m_state == State::UnderWay) return kPDSDone;
    m_context.source.MoveTo(0);
    return IsPDSValid();
}

int Unpacker::IsPDSValid() {
    if (!CanContinueUnpack()) {
        kLogNoSourceToCheck();
        return kPDSNoSource;
    }
    Signature signature;
    if (const size_t count = m_context.source.Read(signature).size(); count < kSignatureSize) {
        kLogSignatureShort(count, kSignatureSize);
        return Abandon(kPDSReadError);
    }
    m_context.Advance(kSignatureSize);
    if (signature != kPackageSignature) {
        kLogSignatureDiffers(m_context.source.Handle()->Path());
        return Abandon(kPDSBadSignature);
    }
    kLogSignatureMatches();
    return kPDSDone;
}

int Unpacker::ReadHeaderLength() {
    uint8_t field[sizeof(uint32_t)];
    if (const size_t count = m_context.source.Read(field).size(); count < sizeof field) {
        kLogHeaderLengthShort(count, sizeof field);
        return Abandon(kPDSReadError);
    }
    m_context.headerLength = LoadLittle<uint32_t>(field);
    m_context.Advance(sizeof field);
    kLogSetupLoadsHeader();
    return kPDSDone;
}

/// A stage that an earlier call completed has nothing left to do.
int Unpacker::RunStages(uint32_t budget) {
    if (m_entries.Count() == 0) {
        kLogHeaderNeeded();
        if (const int result = m_header.LoadXMLHeader(budget, m_entries); result != kPDSDone) return result;
        m_context.package.files.Clear();
    }
    // Before any entry, so that an unpack cut short can be cleaned up with the same names.
    if (m_context.package.files.Empty() && !m_context.HoldNamesOf(m_entries)) return kPDSReadError;
    if (const int result = UnpackEntries(budget); result != kPDSDone) return result;
    if (const int result = RenameParts(); result != kPDSDone) return result;
    kLogUnpackComplete();
    m_header.CleanupPDSHeader();
    return kPDSDone;
}

/// A call that uses its budget up says so even after the last entry; the next one renames.
int Unpacker::UnpackEntries(uint32_t budget) {
    if (m_currentEntry >= m_entries.Count()) return kPDSDone;
    for (; budget > 0 && m_currentEntry < m_entries.Count(); ++m_currentEntry) {
        if (const int result = m_entry.UnpackFile(*m_entries[m_currentEntry], budget); result != kPDSDone) {
            return result;
        }
    }
    return budget == 0 ? kPDSBudgetUsed : kPDSDone;
}

int Unpacker::RenameParts() {
    if (const int result = CheckMembers(); result != kPDSDone) return result;
    while (m_entries.Count() > 0) {
        if (const int result = RenamePartFile(m_context, *m_entries.Last()); result != kPDSDone)
            return result;
        m_entries.SetCount(m_entries.Count() - 1);
    }
    return kPDSDone;
}

/// The files that the archives bring are known only once the archives are whole, so they are checked then,
/// before any of them or any entry takes its final name. When one would land on another file, the package
/// can never be installed: it is refused, and at most its header file is left on the disk. The old versions
/// of the entries that differ were erased as the entries came, and stay gone.
int Unpacker::CheckMembers() {
    {
        NameClaims claims(m_context, m_header.FileName(), &m_context.package.files);
        if (claims.ClaimMembers(m_entries)) return kPDSDone;
        if (claims.Cause().empty()) return kPDSFileWriteError;  // no memory
        m_context.failedEntry = claims.Entry();
        m_context.failureCause = claims.Cause();
    }
    for (const PackedFileInfo* entry : m_entries) {
        const MemoryWatch memory;
        const KIVustring part = PartPath(m_context.FileOf(*entry));
        if (!memory.RanOut()) FileErase(part);
    }
    m_header.CleanupPDSHeader();
    m_entries.Empty();
    m_currentEntry = 0;
    m_context.package.files.Clear();
    m_context.package.parts.Clear();
    return kPDSBadHeader;
}

/// Old versions that the unpack has not reached go too: those before them are gone already, and half of a
/// data set is worse than none.
void Unpacker::CleanupPDSFiles() {
    kLogCleaningUp();
    m_header.CleanupPDSHeader();
    if (m_context.package.files.Empty()) static_cast<void>(m_context.HoldNamesOf(m_entries));
    kLogFilesToClean(m_entries.Count());
    for (const PackedFileInfo* entry : m_entries) {
        const MemoryWatch memory;
        const KIVustring file = m_context.FileOf(*entry);
        const KIVustring part = PartPath(file);
        if (!memory.RanOut()) EraseUnfinishedExpansion(m_context, file);
        const bool erased = !memory.RanOut() && (FileErase(file) || FileErase(part));
        (erased ? kLogFileErased : kLogNothingToErase)(file);
    }
    kLogCleanupDropsList();
}

int Unpacker::Abandon(int result) {
    ResetUnpackMembers(false);
    return result;
}

}  // namespace kiv::xpds
