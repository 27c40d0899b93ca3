#include "config/registry.h"

#include "kivbase/os/registry.h"

using kiv::os::RegistryAccess;
using kiv::os::RegistryHive;
using kiv::os::RegistryKey;

namespace {

constexpr uint32_t kLongestText = 255;
constexpr int32_t kInvalidParameter = 87;  ///< ERROR_INVALID_PARAMETER

RegistryHive HiveOf(int32_t hive) {
    switch (hive) {
        case kConfigHiveClassesRoot: return RegistryHive::ClassesRoot;
        case kConfigHiveLocalMachine: return RegistryHive::LocalMachine;
        default: return RegistryHive::CurrentUser;
    }
}

/// Runs `action` with the UTF-16 forms of a key's path and a value's name. Without memory these would be
/// empty, and so name the hive itself or the key's default value. A null name is the default value, as it is
/// to Windows, but a null key is refused.
template <class Action>
int32_t WithWideNames(const char* key, const char* name, Action action) {
    if (!key) return kInvalidParameter;  // rather than the hive itself
    KIVwstring wideKey;
    KIVwstring wideName;
    if (!wideKey.assign(key) || !wideName.assign(name)) return kiv::os::kRegistryNoMemory;
    return action(wideKey.wc_str(), wideName.wc_str());
}

/// Runs `action` with the open key and the value's name.
template <class Action>
int32_t WithKey(int32_t hive, const char* key, const char* name, RegistryAccess access, Action action) {
    return WithWideNames(key, name, [&](const KivWChar* path, const KivWChar* wideName) {
        const RegistryKey opened(HiveOf(hive), path, access);
        return opened.Status() == kiv::os::kRegistryOk ? action(opened, wideName) : opened.Status();
    });
}

}  // namespace

int32_t Config_RegistryGetIntValue(int32_t hive, const char* key, const char* name, void* data) {
    return WithKey(hive, key, name, RegistryAccess::Query, [&](const RegistryKey& opened, auto wideName) {
        return opened.Read(wideName, data, sizeof(uint32_t));
    });
}

int32_t Config_RegistrySetIntValue(int32_t hive, const char* key, const char* name, uint32_t value) {
    return WithKey(hive, key, name, RegistryAccess::Set, [&](const RegistryKey& opened, auto wideName) {
        return opened.Write(wideName, kiv::os::RegistryType::Number, &value, sizeof value);
    });
}

int32_t Config_RegistryGetStrValue(int32_t hive, const char* key, const char* name, KIVwstring& value) {
    return WithKey(hive, key, name, RegistryAccess::Query, [&](const RegistryKey& opened, auto wideName) {
        KivWChar text[kLongestText + 1] = {};
        const int32_t status = opened.Read(wideName, text, kLongestText * sizeof(KivWChar));
        return value.assign(text) ? status : kiv::os::kRegistryNoMemory;
    });
}

int32_t Config_RegistryCreateKey(int32_t hive, const char* key) {
    return WithWideNames(key, "", [hive](const KivWChar* path, auto) {
        return RegistryKey(HiveOf(hive), path, RegistryAccess::Create).Status();
    });
}

int32_t Config_RegistryDeleteKey(int32_t hive, const char* key) {
    return WithWideNames(key, "", [hive](const KivWChar* path, auto) {
        return kiv::os::DeleteRegistryKey(HiveOf(hive), path);
    });
}
