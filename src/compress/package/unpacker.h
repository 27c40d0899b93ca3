/// @file
/// The unpacking half of `CKivPDSHandler`, which leads a package through its three stages: `HeaderLoader`,
/// `EntryUnpacker` and `RenamePartFile`.
#pragma once

#include "compress/package/entry_unpacker.h"
#include "compress/package/header_loader.h"

namespace kiv::xpds {

/// The public members are those of `CKivPDSHandler`.
class Unpacker {
public:
    Unpacker(const KIVustring& rootFolder, const KIVustring& saveFolder, const ProgressTexts& texts)
        : m_context{rootFolder, saveFolder, UnpackProgress(texts)} {}

    /// A call that fails says why in a warning.
    int SetupUnpack(CKivFileHandleBase* source, const KIVustring& destination, CB_Dialog* progress,
                    uint32_t budget);
    int ContinueUnpack(uint32_t budget);
    bool CanContinueUnpack() const { return m_context.source.Handle() != nullptr; }
    void ResetUnpackMembers(bool cleanUp);
    int IsPDSFileValid(CKivFileHandleBase* source);

private:
    enum class State { Idle, UnderWay, Finished };

    int Setup(CKivFileHandleBase* source, const KIVustring& destination, CB_Dialog* progress,
              uint32_t budget);
    int Continue(uint32_t budget);
    int Warned(const KIVustring& package, int result);

    int IsPDSValid();
    int ReadHeaderLength();
    int RunStages(uint32_t budget);
    int UnpackEntries(uint32_t budget);
    int RenameParts();
    int CheckMembers();
    void CleanupPDSFiles();

    /// Resets without erasing anything, and answers `result`.
    int Abandon(int result);

    UnpackContext m_context;
    HeaderLoader m_header{m_context};
    EntryUnpacker m_entry{m_context};
    State m_state = State::Idle;
    EntryList m_entries;          ///< Empty until the header is loaded. Each leaves when it has its name.
    uint32_t m_currentEntry = 0;  ///< The first that is not complete.
};

}  // namespace kiv::xpds
