/// @file
/// The stored forms of a progress handle; see docs/formats/progress_handle.md.
#include <array>

#include "kivbase/core/little_endian.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/files/file_handle.h"
#include "kivbase/messaging/cb_dialog.h"
#include "kivbase/messaging/progress_manager.h"
#include "kivbase/text/ustring.h"

namespace {

struct CB_Dialog_Sig {
    static constexpr uint16_t kSize = 16;
    static constexpr uint32_t kMagic = 0xBBF63DBC;
    static constexpr uint8_t kVersion = 3;

    static constexpr size_t kMagicOffset = 8;
    static constexpr size_t kVersionOffset = 12;
    static constexpr size_t kSizeOffset = 14;

    static CB_Dialog_Sig Current() {
        CB_Dialog_Sig signature;
        kiv::StoreLittle<uint32_t>(&signature.bytes[kMagicOffset], kMagic);
        signature.bytes[kVersionOffset] = kVersion;
        kiv::StoreLittle<uint16_t>(&signature.bytes[kSizeOffset], kSize);
        return signature;
    }

    bool IsCurrent() const {
        return kiv::LoadLittle<uint32_t>(&bytes[kMagicOffset]) == kMagic && bytes[kVersionOffset] == kVersion;
    }

    std::array<uint8_t, kSize> bytes{};
};

}  // namespace

void CB_Dialog::WriteMySig(CKivFileHandleBase* file) const {
    const auto files = kiv::UseManager(&KIVUtilGlobals::GetFileMgr);
    if (files && file) file->Write(CB_Dialog_Sig::Current().bytes.data(), CB_Dialog_Sig::kSize, 1);
}

bool CB_Dialog::CheckMySig(CKivFileHandleBase* file) const {
    CB_Dialog_Sig signature;
    const auto files = kiv::UseManager(&KIVUtilGlobals::GetFileMgr);
    return files && file &&
           file->Read(signature.bytes.data(), CB_Dialog_Sig::kSize, 1) == CB_Dialog_Sig::kSize &&
           signature.IsCurrent();
}

void CB_Dialog::FlattenMe(CKivFileHandleBase* file) const {
    GetName().FlattenMe(file);
}

void CB_Dialog::UnflattenMe(CKivFileHandleBase* file) {
    KIVustring name;
    name.UnflattenMe(file);
    if (name.empty()) return;
    // Released first, so that a record of that name which only this handle held starts afresh.
    Adopt(nullptr);
    if (const auto manager = kiv::UseManager(&KIVUtilGlobals::GetProgressMgr)) {
        Adopt(manager->FindOrCreateEvent(name.c_str()));
    }
}
