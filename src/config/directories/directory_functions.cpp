// The exported functions that forward to the directory manager.

#include "config/config_globals.h"
#include "config/directories.h"
#include "config/directories/directory_support.h"
#include "config/managers_in_use.h"
#include "config/settings.h"
#include "config/store/text_buffer.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/files/paths.h"
#include "kivbase/text/private_copy.h"

namespace {

using kiv::UseFolders;

}  // namespace

int32_t Config_GetDirPathW(const char* key, KIVwstring* path, bool trailingSeparator) {
    const auto folders = UseFolders();
    KIVwstring folder;
    const int32_t found = folders ? folders->GetDirPath(key, folder, trailingSeparator) : 0;
    if (path) *path = folder;
    return found;
}

int32_t Config_GetDirPathU(const char* key, KIVustring* path, bool trailingSeparator) {
    KIVwstring folder;
    const int32_t found = Config_GetDirPathW(key, &folder, trailingSeparator);
    if (path) *path = folder;
    return found;
}

int32_t Config_GetDirPath(const char* key, char* buffer, int size, bool trailingSeparator) {
    KIVustring folder;
    const int32_t found = Config_GetDirPathU(key, &folder, trailingSeparator);
    kiv::CopyText(buffer, size, {folder.view()});
    return found;
}

KIVwstring Config_GetDirPath(const char* key, bool trailingSeparator) {
    KIVwstring folder;
    Config_GetDirPathW(key, &folder, trailingSeparator);
    return folder;
}

KIVustring Config_GetDirPathU(const char* key, bool trailingSeparator) {
    return Config_GetDirPath(key, trailingSeparator);
}

KIVustring Config_GetDirPathU(const KIVustring& key, bool trailingSeparator) {
    return Config_GetDirPath(key.c_str(), trailingSeparator);
}

int32_t Config_SetDirPath(const char* key, const KIVwstring* path) {
    const auto folders = UseFolders();
    return folders && path ? folders->SetDirPath(key, *path) : 0;
}

int32_t Config_SetDirPath(const char* key, const KIVustring& path) {
    const kiv::MemoryWatch memory;
    const KIVwstring wide(path);
    return memory.RanOut() ? 0 : Config_SetDirPath(key, &wide);
}

KIVustring Config_GetRootDir() {
    return Config_GetDirPathU("RootDir", true);
}

KIVustring Config_GetWriteableRootDir() {
    const auto folders = UseFolders();
    return folders ? kiv::PrivateCopy(folders->GetWriteableRootDir()) : KIVustring();
}

KIVustring Config_GetThemeSkinDir() {
    const KIVustring theme = Config_GetKivUStrVal("Styles", "Theme");
    if (theme.empty()) return {};
    return kiv::JoinPath({Config_GetDirPathU("ThemesDir", true).view(), theme.view(), "skin", ""});
}

KIVustring Config_GetInternalStorageName(bool) {
    return {};
}

KIVustring Config_GetDataVersionInfo(const KIVustring& folder, const KIVustring& fileName, const char* tag,
                                     bool refresh) {
    KIVustring value;
    if (const auto folders = UseFolders()) {
        folders->GetDataVersionInfo(folder, fileName, tag, value, refresh);
    }
    return value;
}

eDataStatus Config_GetDataStatus() {
    const auto folders = UseFolders();
    return folders ? folders->GetDataStatus() : DATA_UNKNOWN;
}

bool Config_GetCurRunningAppDataVerInfo(TVersionStruct* record) {
    const auto folders = UseFolders();
    return folders && record && folders->GetCurRunningDataVerInfo(*record);
}

const char* GetDirName(int kind) {
    GetConfigGlobals()->Setup();
    return kiv::FolderNameOf(static_cast<eInstallDataType>(kind));
}

bool Config_IsOutOfBoxFirstRun() {
    const auto folders = UseFolders();
    return folders && folders->IsOutOfBoxFirstRun();
}
