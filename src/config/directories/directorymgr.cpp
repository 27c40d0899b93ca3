// The directory manager's start-up, and the folders that it keeps as settings.

#include "config/config_globals.h"
#include "config/directories/directory_support.h"
#include "config/directory_mgr.h"
#include "config/settings.h"
#include "config/store/config_mgr.h"
#include "config/store/names.h"
#include "config/store/text_buffer.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/files/file_operations.h"
#include "kivbase/files/paths.h"

using kiv::FolderOf;
using kiv::JoinPath;
using kiv::StoreFolder;

namespace {

struct SubFolder {
    const char* key;
    const char* name;
};

/// Below the root folder.
constexpr SubFolder kSupportFolders[] = {
    {"LRGlobalSaveDir", "save"},       {"GlobalAddonDir", "addon"},
    {"SpeechDir", "speech"},           {"LRInfoDir", "info"},
    {"LRGPSSaveDir", "gpstracks"},     {"UpdateDir", "save\\update"},
    {"GPSDemoDir", "gpstracks\\demo"},
};

/// Beside the network data.
constexpr SubFolder kDataFolders[] = {
    {"CitiesDir", "cities"},       {"LRGeoDir", "places"}, {"PolyDir", "polygons"},
    {"KIVSpeedsDir", "kivspeeds"}, {"TMCDir", "tmc"},
};

/// Below a region's folder.
constexpr SubFolder kRegionFolders[] = {{"LRSaveDir", "save"}, {"AddonDir", "addon"}};

/// The keys that are emptied when their folder has gone.
constexpr const char* kResettableKeys[] = {
    "AddonDir",         "AudioDir",       "CitiesDir",       "GPSDemoDir",
    "GlobalAddonDir",   "LRGeoDir",       "LRGlobalSaveDir", "LRGridDir",
    "KIVSpeedsDir",     "InrixSpeedsDir", "LRInfoDir",       "UpdateDir",
    "LRSaveDir",        "PolyDir",        "TMCDir",          "RegionDir",
    "RootDir",          "SkinDir",        "ThemesDir",       "MemoDir",
    "VRMDBDir",         "SpeechDir",      "LRGPSSaveDir",    "UIConfigDir",
    "PolyLandmarksDir", "GlimvueLibrary", "MapUpdatesDir",   "MapUpdatesSupportDir",
};

}  // namespace

DirectoryMgr::DirectoryMgr() = default;
DirectoryMgr::~DirectoryMgr() = default;

const KIVustring& DirectoryMgr::GetWriteableRootDir() const {
    return m_rootDir;
}

const KIVustring& DirectoryMgr::GetUISupportDir() const {
    return m_configDir.uString();
}

const KIVustring& DirectoryMgr::GetDataRootToSearch(bool) const {
    return m_rootDir;
}

const KIVustring& DirectoryMgr::GetRegionSaveDir() const {
    return m_rootDir;
}

void DirectoryMgr::InitExternalStorageDir() {}
void DirectoryMgr::InitInternalStorageDir() {}
void DirectoryMgr::InitUISupportDirs() {}

void DirectoryMgr::Initialize() {
    const kiv::MemoryWatch memory;
    InitRuntimeDir();
    InitExternalStorageDir();
    InitInternalStorageDir();
    InitConfigDir();
    if (memory.RanOut()) return;  // the settings would be looked for in the wrong folder

    if (CConfigMgr* settings = GetConfigMgr()) {
        settings->Settle([this] { SettleFolders(); });
    } else {
        SettleFolders();
    }
    GetDataStatus();
}

void DirectoryMgr::SettleFolders() {
    SettleRootDir();
    InitUISupportDirs();
    InitDataSupportDirs();
    InitRegistryDir();
    if (FolderOf(*this, "LRGridDir", true).empty()) FindMapData();
}

void DirectoryMgr::SettleRootDir() {
    if (KIVustring configured; UseExistingRootDir(configured)) {
        m_rootDir = configured;
        return;
    }
    InitDefaultRootDir();
    if (m_rootDir.empty()) m_rootDir = ".\\";
    StoreFolder("RootDir", m_rootDir);
}

/// Normal data wins; then the stitched revision of the last run, if it is still whole; then the newest one.
void DirectoryMgr::FindMapData() {
    if (DiscoverDataInRoot(false)) return;
    if (ValidateNetworkDir()) {
        InitRegionDataDirs(FolderOf(*this, "RegionDir", false));
    } else {
        DiscoverDataInRoot(true);
    }
}

void DirectoryMgr::SetConfigPath(const char* path) {
    const kiv::MemoryWatch memory;
    const KIVwstring folder(path);
    if (memory.RanOut()) return;
    m_configDir = folder;
    m_configDir.uString();  // Built now, so that `GetUISupportDir` only reads.
}

int32_t DirectoryMgr::GetDirPath(const char* key, KIVwstring& path, bool trailingSeparator) const {
    if (kiv::CompareNames(kiv::OrEmpty(key), "RuntimeDir") == 0) {
        path.assign(m_runtimeDir.view());  // Not shared: the caller may be on any thread.
    } else {
        path = Config_GetKivUStrVal("Directories", key);
        if (path.empty()) return 0;
    }
    if (trailingSeparator) path.appendSlash();
    path.makeFileSlashOSCompatible();
    return 1;
}

int32_t DirectoryMgr::SetDirPath(const char* key, const KIVwstring& path) {
    if (!key) return 0;
    const kiv::MemoryWatch memory;
    const KIVustring folder(path);
    if (memory.RanOut()) return 0;
    StoreFolder(key, folder);
    return 1;
}

bool DirectoryMgr::UseExistingRootDir(KIVustring& folder) {
    folder = FolderOf(*this, "RootDir", true);
    if (FileDoesDirExist(folder)) return true;
    ResetDirectories();
    return false;
}

void DirectoryMgr::ResetDirectories() {
    for (const char* key : kResettableKeys) {
        if (!FileDoesDirExist(FolderOf(*this, key, true))) StoreFolder(key, "");
    }
}

void DirectoryMgr::InitDataSupportDirs() {
    for (const auto& [key, name] : kSupportFolders) {
        if (!FileDoesDirExist(FolderOf(*this, key, true)))
            StoreFolder(key, JoinPath({m_rootDir.view(), name}));
    }
}

void DirectoryMgr::InitDataDirs(const KIVustring& dataFolder, const KIVustring& subFolder) {
    if (dataFolder.empty()) return;
    for (const auto& [key, name] : kDataFolders) {
        StoreFolder(key, JoinPath({dataFolder.view(), subFolder.view(), name, ""}));
    }
    Config_SetIntVal("Data", "VersionedGrid", -1);
}

void DirectoryMgr::InitRegionDataDirs(const KIVustring& region) {
    for (const auto& [key, name] : kRegionFolders) {
        StoreFolder(key, JoinPath({GetRegionSaveDir().view(), region.view(), name, ""}));
    }
}

int32_t DirectoryMgr::SetTempSaveDir(const KIVustring& folder) {
    if (folder.empty()) return 1;
    const kiv::MemoryWatch memory;
    const KIVwstring path(JoinPath({folder.view(), "tempsave", ""}));
    return memory.RanOut() ? 0 : SetDirPath("LRSaveDir", path);
}

bool DirectoryMgr::IsOutOfBoxFirstRun() {
    const kiv::LockGuard guard(kiv::DirectoryStateLock());
    if (!std::exchange(m_firstRunKnown, true)) {
        m_firstRun = Config_GetBoolVal("User Settings", "NavaroOutOfBoxFirstRun");
        Config_SetIntVal("User Settings", "NavaroOutOfBoxFirstRun", 0);
    }
    return m_firstRun;
}
