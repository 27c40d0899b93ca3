#include "config/directories/directory_support.h"

#include "config/config_globals.h"
#include "config/settings.h"
#include "config/store/text_buffer.h"
#include "kivbase/core/immortal.h"
#include "kivbase/files/file_list.h"
#include "kivbase/messaging/log_line.h"
#include "kivbase/messaging/log_switches.h"

namespace kiv {

const critSec& DirectoryStateLock() {
    static Immortal<critSec> lock;
    GetConfigGlobals()->Setup();
    return *lock;
}

KIVustring FolderOf(const DirectoryMgr& folders, const char* key, bool trailingSeparator) {
    KIVwstring path;
    folders.GetDirPath(key, path, trailingSeparator);
    return path;
}

void StoreFolder(const char* key, const KIVustring& folder) {
    constexpr const char* section = "user\\Directories";
    constexpr int32_t logLine = 602;
    if (IsAndroidLoggingEnabled()) {
        PublishLine(eLogPublisherDirectories, eLogLevelInfo, kDirectoryLogSource, logLine, "%s %s %s",
                    OrEmpty(key), folder.c_str(), section);
    }
    Config_SetKivUStrVal(section, key, folder);
}

void ListSubFolders(ListMgr<KIVustring>& names, const KIVustring& folder) {
    FileList(names, folder, "", "", nullptr, kListFolders);
}

const char* FolderNameOf(eInstallDataType kind) {
    switch (kind) {
        case eInstallNetwork: return "data";
        case eInstallKivSpeeds: return "kivspeeds";
        case eInstallInrixSpeeds: return "ispeeds";
        case eInstallTMC: return "tmc";
        case eInstallPolygons: return "polygons";
    }
    return "";
}

}  // namespace kiv
