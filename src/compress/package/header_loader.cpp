#include "compress/package/header_loader.h"

#include "compress/archive/field_reader.h"
#include "compress/archive/file_probe.h"
#include "compress/package/header_log.h"
#include "compress/package/header_text.h"
#include "compress/package/name_claims.h"
#include "compress/pds_results.h"
#include "config/settings.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/files/file_operations.h"

namespace kiv::xpds {

int HeaderLoader::LoadXMLHeader(uint32_t& budget, EntryList& entries) {
    if (const int result = m_part.IsOpen() ? kPDSDone : SetXMLHeaderFileHandle(); result != kPDSDone) {
        kLogNoHeaderPart();
        return result;
    }
    kLogCopyingHeader();
    m_context.source.MoveTo(kHeaderOffset + m_part.Length());
    while (Remaining() > 0) {
        if (budget == 0) {
            kLogHeaderBudgetUsed();
            return kPDSBudgetUsed;
        }
        if (const Wish wish = m_context.progress.Ask(); wish != Wish::Run)
            return HandleXMLHeaderStopped(wish);
        if (const int result = CopyPiece(budget); result != kPDSDone) return result;
    }
    return HandleXMLHeaderFinished(entries);
}

void HeaderLoader::CleanupPDSHeader() {
    if (m_fileName.empty()) return kLogNoHeaderNamed();
    for (const KIVustring& file : {m_fileName, PartPath(m_fileName)}) {
        if (FileErase(file)) return kLogHeaderErased(file);
    }
    kLogNoHeaderFound();
}

void HeaderLoader::ClosePart() {
    if (m_part.IsOpen()) kLogClosingHeader();
    m_part = {};
}

void HeaderLoader::Reset() {
    ClosePart();
    m_fileName = KIVustring();
}

const KIVustring& HeaderLoader::GetXMLHeaderFilename() {
    if (m_fileName.empty()) {
        // The path may be a download address with a query.
        const std::string_view address = m_context.source.Handle()->Path().view();
        const KivFileName package(KIVustring(address.substr(0, address.find('?'))));
        m_fileName = PathUnder(m_context.saveFolder, package.GetFileName(false) + ".xml");
    }
    return m_fileName;
}

int HeaderLoader::SetXMLHeaderFileHandle() {
    const MemoryWatch memory;
    const KIVustring& file = GetXMLHeaderFilename();
    const KIVustring path = PartPath(file);
    if (memory.RanOut()) {
        Reset();
        return kPDSHeaderWriteError;
    }

    // The package itself may lie in the save folder under the header's name.
    if (m_context.IsPackage(file) || m_context.IsPackage(path)) {
        m_context.failureCause =
            KIVustring("the package lies in the save folder under the name of its header");
        return kPDSHeaderWriteError;
    }

    // A finished header may be that of another package of this name.
    if (FileErase(file)) kLogOldHeaderErased(file);

    // A folder that does not exist has no free space. Nor can a file that stands in its way hold a header.
    if (!m_context.saveFolder.empty() && !FileCreateDir(m_context.saveFolder) &&
        !FileDoesDirExist(m_context.saveFolder)) {
        kLogCannotCreateHeaderPart(path);
        return kPDSHeaderWriteError;
    }

    const bool resumed = ResumePart(path);
    if (!HasRoomFor(resumed ? Remaining() : m_context.headerLength, m_context.saveFolder)) {
        kLogNoRoomForHeader(path);
        return kPDSNoSpace;
    }
    if (resumed) {
        m_context.Advance(static_cast<uint32_t>(m_part.Length()));
    } else if (m_part.Create(path)) {
        kLogHeaderPartCreated(path);
    } else {
        kLogCannotCreateHeaderPart(path);
        return kPDSHeaderWriteError;
    }
    return kPDSDone;
}

/// Opens the part of an earlier run, or erases it when it is of no use.
bool HeaderLoader::ResumePart(const KIVustring& path) {
    if (!FileExists(path)) {
        kLogNoOldHeaderPart(path);
        return false;
    }
    kLogOldHeaderPartFound(path);
    if (!m_part.Resume(path)) {
        kLogCannotResumeHeaderPart(path);
    } else if (m_part.Length() > m_context.headerLength) {
        kLogHeaderPartTooLong(path);
    } else {
        return true;
    }
    m_part.Discard();
    return false;
}

int HeaderLoader::CopyPiece(uint32_t& budget) {
    const uint32_t wanted = std::min({Remaining(), budget, kTransferSize});
    const std::span<const uint8_t> piece = m_context.ReadPiece(wanted);
    const auto count = static_cast<uint32_t>(piece.size());
    kLogHeaderBytesRead(count, wanted);
    if (count == 0) {
        kLogNoHeaderBytes();
        return kPDSReadError;
    }
    if (!m_part.Append(piece)) {
        kLogHeaderWriteShort(0, count);
        return StartOver(kPDSHeaderWriteError);
    }
    budget -= count;
    m_context.Advance(count);
    return kPDSDone;
}

int HeaderLoader::HandleXMLHeaderStopped(Wish wish) {
    if (wish == Wish::Pause) {
        kLogHeaderPaused();
        m_context.progress.ShowStop(wish);
        return kPDSPaused;
    }
    if (m_context.progress.Ask() == Wish::Run) {  // The host has taken its cancel back.
        kLogHeaderStoppedUnexpectedly();
        return StartOver(kPDSReadError);
    }
    kLogHeaderCancelled();
    m_context.progress.ShowStop(wish);
    return kPDSCancelled;
}

int HeaderLoader::HandleXMLHeaderFinished(EntryList& entries) {
    if (!m_part.Finish(/*durably=*/false)) {
        kLogHeaderNotStored();
        return StartOver(kPDSHeaderWriteError);
    }
    if (!FileMove(m_part.Path(), m_fileName)) {
        kLogCannotNameHeader();
        return kPDSHeaderWriteError;
    }
    kLogHeaderNamed();
    const MemoryWatch memory;
    const int result = LoadPDSListFromFile(entries);
    if (memory.RanOut()) {
        entries.Empty();
        return kPDSReadError;
    }
    if (result != kPDSDone) return result;
    if (const int named = CheckNames(entries); named != kPDSDone) return named;
    return CheckRoomFor(entries);
}

/// No entry may take the name of another, of its part, of the header or of the package. Such a package can
/// never be installed, so it is refused before anything is written.
int HeaderLoader::CheckNames(EntryList& entries) {
    NameClaims claims(m_context, m_fileName, nullptr);
    if (claims.ClaimEntries(entries)) return kPDSDone;
    entries.Empty();
    if (claims.Cause().empty()) return kPDSReadError;  // no memory
    m_context.failedEntry = claims.Entry();
    m_context.failureCause = claims.Cause();
    return kPDSBadHeader;
}

int HeaderLoader::LoadPDSListFromFile(EntryList& entries) {
    const uint32_t length = m_context.headerLength;
    if (ProbeFile(m_fileName).length != length) {
        kLogHeaderWrongSize(m_fileName);
        FileErase(m_fileName);
        return kPDSReadError;
    }
    ByteBuffer text;
    if (text.Resize(length)) {
        const OpenFile file(FileOpen(m_fileName, kAccessRead));
        if (!file || !ReadExactly(file.get(), text.Bytes())) {
            kLogCannotReadHeader(m_fileName);
            return kPDSReadError;
        }
    }
    const std::span<const uint8_t> bytes = text.Bytes();  // Empty when they cannot be held.
    const bool terminated = std::ranges::find(bytes, 0) != bytes.end();
    const int32_t revision = Config_GetIntVal("Data", "CurrentRevision");
    if (terminated && LoadPDSList(reinterpret_cast<const char*>(bytes.data()), revision, entries))
        return kPDSDone;
    kLogBadList();
    return kPDSBadHeader;
}

/// An installed file is erased before its replacement is written, so its bytes count as room. The files go
/// to the destination, whose volume may be another than the root folder's.
int HeaderLoader::CheckRoomFor(const EntryList& entries) const {
    uint64_t needed = 0;
    for (const PackedFileInfo* entry : entries) {
        needed += entry->size - std::min<uint64_t>(entry->size, ProbeFile(m_context.FileOf(*entry)).length);
    }
    if (HasRoomAt(needed, m_context.destination.appendSlash_ret())) return kPDSDone;
    kLogNoRoomForFiles(m_context.source.Handle()->Path());
    return kPDSNoSpace;
}

int HeaderLoader::StartOver(int result) {
    m_part.Discard();
    m_context.source.MoveTo(kHeaderOffset);
    return result;
}

}  // namespace kiv::xpds
