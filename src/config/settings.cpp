#include "config/settings.h"

#include <cstring>

#include "config/config_globals.h"
#include "config/managers_in_use.h"
#include "config/store/config_mgr.h"

namespace {

constexpr int32_t kLongestStringValue = 510;

using kiv::UseSettings;

template <class Record>
bool TakeName(Record** cursor, char* buffer, int32_t size) {
    if (!cursor || !*cursor) {
        if (buffer && size > 0) std::memset(buffer, 0, static_cast<size_t>(size));
        return false;
    }
    kiv::CopyText(buffer, size, {(*cursor)->name});
    *cursor = (*cursor)->next;
    return true;
}

}  // namespace

int32_t Config_GetIntVal(const char* section, const char* key) {
    const auto settings = UseSettings();
    return settings ? settings->GetIntValFound(section, key, nullptr) : 0;
}

int32_t Config_GetIntValDefault(const char* section, const char* key, int32_t def) {
    if (!kiv::IsRooted(section)) return Config_GetIntVal(section, key);

    const auto settings = UseSettings();
    KivLong found = 0;
    const int32_t value = settings ? settings->GetIntValFound(section, key, &found) : 0;
    return found ? value : def;
}

void Config_SetIntVal(const char* section, const char* key, int32_t value) {
    if (const auto settings = UseSettings()) settings->SetIntVal(section, key, value);
}

bool Config_GetBoolVal(const char* section, const char* key) {
    const auto settings = UseSettings();
    return settings && settings->GetBoolVal(section, key);
}

void Config_SetBoolVal(const char* section, const char* key, bool value) {
    Config_SetIntVal(section, key, value ? 1 : 0);
}

bool Config_GetStrVal(const char* section, const char* key, char* buffer, int32_t size, KivLong* found) {
    const auto settings = UseSettings();
    return settings && settings->GetStrVal(section, key, buffer, size, found);
}

void Config_SetStrVal(const char* section, const char* key, const char* value) {
    if (const auto settings = UseSettings()) settings->SetStrVal(section, key, value);
}

KIVustring Config_GetKivUStrVal(const char* section, const char* key) {
    char text[kLongestStringValue + 1];
    return Config_GetStrVal(section, key, text, sizeof text) ? KIVustring(text) : KIVustring();
}

void Config_SetKivUStrVal(const char* section, const char* key, const KIVustring& value) {
    Config_SetStrVal(section, key, value.c_str());
}

bool Config_DoesKeyExist(const char* section, const char* key) {
    const auto settings = UseSettings();
    return settings && settings->DoesKeyExist(section, key);
}

bool Config_DeleteKeyVal(const char* path, const char* key) {
    const auto settings = UseSettings();
    return settings && settings->DeleteKeyVal(path, key);
}

bool Config_DeleteKey(const char* path) {
    const auto settings = UseSettings();
    return settings && settings->DeleteKey(path);
}

void Config_FlushBranch(const char* path) {
    if (const auto settings = UseSettings()) settings->FlushBranch(path);
}

bool Config_RestoreDefaults() {
    const auto settings = UseSettings();
    return !(settings && settings->EraseUserFile());
}

void Config_SetRestoreSettings(bool on) {
    if (const auto settings = UseSettings()) settings->SetRestoreSettings(on);
}

bool Config_GetRestoreSettings() {
    const auto settings = UseSettings();
    return settings && settings->GetRestoreSettings();
}

bool Config_GetIsRightToLeft() {
    return GetConfigGlobals()->IsRightToLeft();
}

void Config_SetIsRightToLeft(bool on) {
    GetConfigGlobals()->SetRightToLeft(on);
}

bool Config_IsUpdateMode() {
    return Config_GetBoolVal("User Settings", "UseMapUpdate") &&
           Config_GetBoolVal("Data Updates", "UpdaterEnabled");
}

int32_t Config_WriteTree() {
    return 0;
}

KeyRoot* Config_FindRoot(const char* path) {
    const auto settings = UseSettings();
    return settings ? settings->FindRoot(path) : nullptr;
}

KeyRoot* Config_SetBranch(const char* path) {
    const auto settings = UseSettings();
    return settings ? settings->FirstSubKey(path) : nullptr;
}

bool Config_GetLeaf(KeyRoot** cursor, char* buffer, int32_t size) {
    GetConfigGlobals()->Setup();
    return TakeName(cursor, buffer, size);
}

KeyValue* Config_SetBeginEnumKeyValue(const char* path) {
    const auto settings = UseSettings();
    return settings ? settings->FirstValue(path) : nullptr;
}

bool Config_GetNextKeyValue(KeyValue** cursor, char* buffer, int32_t size) {
    GetConfigGlobals()->Setup();
    return TakeName(cursor, buffer, size);
}

int32_t Config_GetSubKeyCount(const char* path, KivLong* longest) {
    const auto settings = UseSettings();
    return settings ? settings->GetSubKeyCount(path, longest) : 0;
}

int32_t Config_GetSubKey(const char* path, int32_t index, char* buffer, int32_t size) {
    const auto settings = UseSettings();
    return settings ? settings->GetSubKey(path, index, buffer, size) : 0;
}
