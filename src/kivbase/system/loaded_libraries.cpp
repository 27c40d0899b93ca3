#include "kivbase/system/loaded_libraries.h"

#include "kivbase/os/modules.h"
#include "kivbase/text/special_char.h"

using namespace kiv;

namespace {

constexpr uint32_t kBucketCount = 63;

class LibraryUnloader final : public TIterator<TLibraryHashEntry> {
    void Visit(TLibraryHashEntry* entry) override {
        if (!entry->module) return;
        if (void* cleanup = os::FindExport(entry->module, entry->cleanupName.c_str())) {
            reinterpret_cast<void (*)()>(cleanup)();
        }
        os::UnloadLibrary(std::exchange(entry->module, nullptr));
    }
};

}  // namespace

TLibraryHashEntry::TLibraryHashEntry(const char* libraryName) {
    KIVwstring name;
    bool whole =
        name.assign(libraryName) && cleanupName.assign(name.wc_str()) && cleanupName.concat("_cleanup");
    for (const KivWChar unit : name.view()) {
        const KivWChar capital = SpecialChar_towupper(unit);
        whole = whole && key.concat(&capital, 1);
    }
    if (!whole || !key.concat(KIV_W(".DLL"))) key = KIVwstring();
}

CLoadedLibraryHash::CLoadedLibraryHash() : TKIVIHash_TS(kBucketCount, true, false) {
    Init();
}

CLoadedLibraryHash::~CLoadedLibraryHash() {
    const LockGuard guard(*this);
    LibraryUnloader unloader;
    Iterate(unloader);
}

CLoadedLibraryHash::Outcome CLoadedLibraryHash::Load(const char* name, bool rememberFailure) {
    // Taken first: the stored record shares its strings with the probe until that is gone.
    const LockGuard guard(*this);
    TLibraryHashEntry probe(name);
    const KIVustring fileName(probe.key);
    if (fileName.empty()) return {};  // A part of the name would be another library's.
    if (const Node* known = Find(probe)) return {known->entry->module, !known->entry->module};

    probe.module = os::LoadLibraryNamed(fileName.c_str());
    if (!probe.module) probe.module = os::LoadLibraryNamed(fileName.c_str());
    if (!probe.module && !rememberFailure) return {};

    auto* entry = New<TLibraryHashEntry>(probe);
    if (!Insert(entry)) Delete(entry);
    return {probe.module};
}
