#include "kivbase/system/loaded_libraries.h"

#include "kivbase/os/modules.h"
#include "kivbase/text/special_char.h"

using namespace kiv;

namespace {

constexpr uint32_t kBucketCount = 63;

class LibraryUnloader final : public TIterator<TLibraryHashEntry> {
    void Visit(TLibraryHashEntry* entry) override {
        if (!entry->module) return;
        const KIVustring cleanupName = KIVustring(entry->name) + "_cleanup";
        if (void* cleanup = os::FindExport(entry->module, cleanupName.c_str())) {
            reinterpret_cast<void (*)()>(cleanup)();
        }
        os::UnloadLibrary(std::exchange(entry->module, nullptr));
    }
};

}  // namespace

TLibraryHashEntry::TLibraryHashEntry(const char* libraryName) : name(libraryName) {
    for (const KivWChar unit : name.view()) key += SpecialChar_towupper(unit);
    key += KIV_W(".DLL");
}

/// The length mixed with three evenly spread units and the last one. It decides the order of the clean-ups.
uint32_t TLibraryHashEntry::HashValue() const {
    constexpr uint32_t kSamples = 3;
    constexpr uint32_t kBitsPerSample = 8;
    const KIVwstring::View units = key.view();
    const uint32_t length = key.length();
    if (length == 0) return 0;

    uint32_t hash = length;
    for (uint32_t i = 0; i < kSamples; ++i)
        hash ^= uint32_t{units[i * length / kSamples]} << kBitsPerSample * i;
    return length > 1 ? hash ^ uint32_t { units.back() } << kBitsPerSample * kSamples : hash;
}

/// Keys are in capitals already.
bool TLibraryHashEntry::HasKeyOf(const TLibraryHashEntry& other) const {
    return key == other.key;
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
    if (const Node* known = Find(probe)) return {known->entry->module, !known->entry->module};

    probe.module = os::LoadLibraryNamed(probe.key.c_str());
    if (!probe.module) probe.module = os::LoadLibraryNamed(probe.key.c_str());
    if (!probe.module && !rememberFailure) return {};

    auto* entry = New<TLibraryHashEntry>(probe);
    if (!Insert(entry)) Delete(entry);
    return {probe.module};
}
