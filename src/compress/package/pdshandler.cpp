// The exported face of the XPDS packages.

#include "compress/package/name_list.h"
#include "compress/package/packer.h"
#include "compress/package/unpacker.h"
#include "compress/pds_handler.h"
#include "config/directories.h"
#include "kivbase/core/memory_watch.h"

namespace {

constexpr uint32_t kUnlimitedBudget = 0xFFFFFFFF;

}  // namespace

struct CKivPDSHandler::Halves : KivHeapObject {
    Halves(const KIVustring& root, const KIVustring& save, const kiv::xpds::ProgressTexts& texts)
        : rootFolder(root), unpacker(root, save, texts) {}

    KIVustring rootFolder;
    kiv::xpds::Packer packer;
    kiv::xpds::Unpacker unpacker;
};

CKivPDSHandler::CKivPDSHandler() {
    const kiv::MemoryWatch memory;
    m_halves.reset(new Halves{Config_GetWriteableRootDir(), Config_GetDirPathU("LRGlobalSaveDir", true),
                              kiv::xpds::ProgressTexts::AskHost()});
    if (memory.RanOut()) m_halves.reset();
}

CKivPDSHandler::CKivPDSHandler(const CKivPDSHandler&) : KivHeapObject(), m_halves(new Halves({}, {}, {})) {}

CKivPDSHandler::~CKivPDSHandler() = default;

bool CKivPDSHandler::Pack(const KIVustring& baseFolder, const ListMgr<KIVustring>& files,
                          const KIVustring& outputPath, const KIVustring& pathPrefix, CB_Dialog* progress) {
    if (!m_halves) return false;
    const KIVustring& base = baseFolder.empty() ? m_halves->rootFolder : baseFolder;
    return m_halves->packer.Pack(base, files, outputPath, pathPrefix, progress);
}

void CKivPDSHandler::CleanupPackMembers() {
    if (m_halves) m_halves->packer.CleanupPackMembers();
}

int CKivPDSHandler::SetupUnpack(CKivFileHandleBase* const& source, const KIVustring& destination,
                                CB_Dialog* progress, uint32_t budget) {
    return m_halves ? m_halves->unpacker.SetupUnpack(source, destination, progress, budget) : kPDSNoSource;
}

int CKivPDSHandler::ContinueUnpack(uint32_t budget) {
    return m_halves ? m_halves->unpacker.ContinueUnpack(budget) : kPDSNoSource;
}

bool CKivPDSHandler::CanContinueUnpack() const {
    return m_halves && m_halves->unpacker.CanContinueUnpack();
}

void CKivPDSHandler::ResetUnpackMembers(bool cleanUp) {
    if (m_halves) m_halves->unpacker.ResetUnpackMembers(cleanUp);
}

int CKivPDSHandler::IsPDSFileValid(CKivFileHandleBase* source) {
    return m_halves ? m_halves->unpacker.IsPDSFileValid(source) : kPDSNoSource;
}

bool PDSHandler_Pack(const char* baseFolder, const char** names, int count, const char* outputPath,
                     const char* pathPrefix, KivProgressFunction progress) {
    CKivPDSHandler handler;
    ListMgr<KIVustring> files;
    CB_Dialog dialog(progress, -1);
    const kiv::MemoryWatch memory;
    const KIVustring base(baseFolder), output(outputPath), prefix(pathPrefix);
    return kiv::CopyNames(names, count, files) && !memory.RanOut() &&
           handler.Pack(base, files, output, prefix, &dialog);
}

int PDSHandler_Unpack(const char* package, const char* destination, bool, KivProgressFunction progress) {
    CKivPDSHandler handler;
    const kiv::OpenFile source(FileOpen(KIVustring(package), kAccessRead));
    CB_Dialog dialog(progress, -1);
    const kiv::MemoryWatch memory;
    const KIVustring folder(destination);
    if (memory.RanOut()) return kPDSReadError;

    int result = handler.SetupUnpack(source.get(), folder, &dialog, kUnlimitedBudget);
    // Entries may share their data, and so use up any budget.
    while (result == kPDSBudgetUsed) result = handler.ContinueUnpack(kUnlimitedBudget);
    return result;
}

bool PDSHandler_IsPDSValid(const char* package) {
    CKivPDSHandler handler;
    const kiv::OpenFile source(FileOpen(KIVustring(package), kAccessRead));
    return handler.IsPDSFileValid(source.get()) == kPDSDone;
}
