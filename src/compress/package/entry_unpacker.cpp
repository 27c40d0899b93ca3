#include "compress/package/entry_unpacker.h"

#include "compress/archive/file_probe.h"
#include "compress/package/checksum.h"
#include "compress/package/entry_log.h"
#include "compress/pds_results.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/files/file_operations.h"

namespace kiv::xpds {

int EntryUnpacker::UnpackFile(const PackedFileInfo& entry, uint32_t& budget) {
    if (const int result = m_part.IsOpen() ? kGoesOn : SetUnpackFileHandle(entry); result != kGoesOn) {
        if (result != kPDSDone) kLogNoEntryPart(entry.path.GetFullPath());
        return result;
    }
    SeekSource(entry);
    while (Remaining(entry) > 0) {
        const Wish wish = m_context.progress.Ask();
        if (wish != Wish::Run) return HandleUnpackFileStopped(wish);
        if (budget == 0) return kPDSBudgetUsed;
        if (const int result = UnpackBytes(entry, budget); result != kGoesOn) return result;
    }
    return HandleUnpackFileFinished(entry);
}

void EntryUnpacker::Reset() {
    if (m_part.IsOpen()) kLogClosingPart();
    m_part = {};
    m_chunks = {};
}

int EntryUnpacker::SetUnpackFileHandle(const PackedFileInfo& entry) {
    m_chunks = {};
    const MemoryWatch memory;
    const KIVustring file = m_context.FileOf(entry);
    const KIVustring part = PartPath(file);
    if (memory.RanOut()) return kPDSReadError;
    const int result = CheckInstalledFile(entry, file, part);
    return result == kGoesOn ? OpenPart(entry, part) : result;
}

/// Skips the entry if its file is right already, and erases one that is not.
int EntryUnpacker::CheckInstalledFile(const PackedFileInfo& entry, const KIVustring& file,
                                      const KIVustring& part) {
    const FileProbe installed = ProbeFile(file);
    if (installed.failed) return kPDSReadError;
    if (!installed.exists) return kGoesOn;

    kLogVerifyingInstalled(file);
    const Verdict verdict = Verify(entry, file, installed.length, m_context.transfer);
    if (verdict == Verdict::Unreadable) {
        kLogCannotReadInstalled(file);
        return kPDSReadError;
    }
    if (verdict == Verdict::Wrong) {
        kLogInstalledDiffers(file);
        FileErase(file);
        return kGoesOn;
    }

    // The last stage takes every part for a checked one.
    const FileProbe stale = ProbeFile(part);
    if (stale.failed || (stale.exists && !FileErase(part))) return kPDSFileWriteError;

    kLogAlreadyInstalled(file);
    m_context.source.MoveTo(m_context.StartOf(entry) + entry.compressedSize);
    m_context.Advance(entry.compressedSize);
    return kPDSDone;
}

/// Takes up the part of an earlier run where that is possible.
int EntryUnpacker::OpenPart(const PackedFileInfo& entry, const KIVustring& path) {
    const FileProbe earlier = ProbeFile(path);
    if (earlier.failed) return kPDSReadError;
    if (!earlier.exists) return CreatePart(entry, path);

    kLogPartFound(path);
    if (!m_part.Resume(path)) {
        kLogCannotResumePart(path);
        return kPDSReadError;
    }
    if (m_part.Length() > (entry.compressed ? 0 : entry.size)) {
        (entry.compressed ? kLogCannotResumeCompressed : kLogPartTooLong)(path);
        m_part.Discard();
        return CreatePart(entry, path);
    }
    if (!HasRoomAt(entry.size - m_part.Length(), path)) {
        kLogNoRoomForRest(path);
        return kPDSNoSpace;
    }
    if (m_part.Length() > 0) m_context.Advance(Consumed(entry));
    return kGoesOn;
}

int EntryUnpacker::CreatePart(const PackedFileInfo& entry, const KIVustring& path) {
    kLogCreatingPart(path);
    if (!HasRoomAt(entry.size, path)) {
        kLogNoRoomForFile(path);
        return kPDSNoSpace;
    }
    return m_part.Create(path) ? kGoesOn : kPDSReadError;
}

/// Goes by the wish that stopped the entry. Asking again would take a pause that has just ended for a cancel.
int EntryUnpacker::HandleUnpackFileStopped(Wish wish) {
    const bool paused = wish == Wish::Pause;
    (paused ? kLogEntryPaused : kLogEntryCancelled)();
    m_context.progress.ShowStop(wish);
    return paused ? kPDSPaused : kPDSCancelled;
}

/// The part is flushed, so that no power cut can leave its final name on missing bytes, and then read back,
/// which also covers whatever an earlier run wrote.
int EntryUnpacker::HandleUnpackFileFinished(const PackedFileInfo& entry) {
    if (m_part.Length() != entry.size || !m_part.Finish(/*durably=*/true)) {
        kLogWrongSize();
        return Reject(entry);
    }
    const Verdict verdict = Verify(entry, m_part.Path(), m_part.Length(), m_context.transfer);
    if (verdict == Verdict::Unreadable) {
        kLogCannotCheckPart();
        return kPDSReadError;
    }
    if (verdict == Verdict::Wrong) {
        kLogWrongChecksum();
        return Reject(entry);
    }
    return kPDSDone;
}

int EntryUnpacker::Reject(const PackedFileInfo& entry) {
    StartOver(entry);
    m_context.progress.SetBack(static_cast<uint32_t>(m_context.StartOf(entry)), m_context.source.ReadTime());
    return kPDSFileWriteError;
}

void EntryUnpacker::StartOver(const PackedFileInfo& entry) {
    m_part.Discard();
    m_chunks = {};
    SeekSource(entry);
}

uint32_t EntryUnpacker::Consumed(const PackedFileInfo& entry) const {
    return entry.compressed ? m_chunks.consumed : static_cast<uint32_t>(m_part.Length());
}

uint32_t EntryUnpacker::Remaining(const PackedFileInfo& entry) const {
    return (entry.compressed ? entry.compressedSize : entry.size) - Consumed(entry);
}

void EntryUnpacker::SeekSource(const PackedFileInfo& entry) {
    m_context.source.MoveTo(m_context.StartOf(entry) + Consumed(entry));
}

}  // namespace kiv::xpds
