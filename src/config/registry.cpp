#include "config/registry.h"

#include "kivbase/os/registry.h"

using kiv::os::RegistryAccess;
using kiv::os::RegistryHive;
using kiv::os::RegistryKey;

namespace {

constexpr uint32_t kLongestText = 255;

RegistryHive HiveOf(int32_t hive) {
    switch (hive) {
        case kConfigHiveClassesRoot: return RegistryHive::ClassesRoot;
        case kConfigHiveLocalMachine: return RegistryHive::LocalMachine;
        default: return RegistryHive::CurrentUser;
    }
}

RegistryKey Open(int32_t hive, const char* key, RegistryAccess access) {
    return {HiveOf(hive), KIVwstring(key).wc_str(), access};
}

}  // namespace

int32_t Config_RegistryGetIntValue(int32_t hive, const char* key, const char* name, void* data) {
    return Open(hive, key, RegistryAccess::Query).Read(KIVwstring(name).wc_str(), data, sizeof(uint32_t));
}

int32_t Config_RegistrySetIntValue(int32_t hive, const char* key, const char* name, uint32_t value) {
    return Open(hive, key, RegistryAccess::Set)
        .Write(KIVwstring(name).wc_str(), kiv::os::RegistryType::Number, &value, sizeof value);
}

int32_t Config_RegistryGetStrValue(int32_t hive, const char* key, const char* name, KIVwstring& value) {
    const RegistryKey opened = Open(hive, key, RegistryAccess::Query);
    if (opened.Status() != kiv::os::kRegistryOk) return opened.Status();

    KivWChar text[kLongestText + 1] = {};
    const int32_t status = opened.Read(KIVwstring(name).wc_str(), text, kLongestText * sizeof(KivWChar));
    value = text;
    return status;
}

int32_t Config_RegistryCreateKey(int32_t hive, const char* key) {
    return Open(hive, key, RegistryAccess::Create).Status();
}

int32_t Config_RegistryDeleteKey(int32_t hive, const char* key) {
    return kiv::os::DeleteRegistryKey(HiveOf(hive), KIVwstring(key).wc_str());
}
