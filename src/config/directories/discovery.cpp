// Finding installed map data. See docs/formats/map-folders.md for the two layouts.

#include <algorithm>
#include <functional>

#include "config/directories.h"
#include "config/directories/directory_support.h"
#include "config/directory_mgr.h"
#include "config/settings.h"
#include "kivbase/files/file_operations.h"
#include "kivbase/files/paths.h"

using kiv::JoinPath;

namespace {

/// In the order in which they are tried.
constexpr const char* kRegions[] = {"NA", "EU", "OC", "AF", "AS", "SE", "ME", "SA"};

// Each list ends with a null pointer.
constexpr const char* kNetworkFiles[] = {"00000000.qd", "00000000.hsh", nullptr};
constexpr const char* kSkinFiles[] = {"styles_gui.stb", "163.inx", nullptr};
constexpr const char* kUIConfigFiles[] = {"uiconfig.inx", "uiconfig.dat", nullptr};
constexpr const char* kAudioFiles[] = {"sound_default.wav", nullptr};
constexpr const char* kCityFiles[] = {"cities.inx", "cities.nms", nullptr};
constexpr const char* kPolygonFiles[] = {"poly0.cgd", nullptr};
constexpr const char* kNoFiles[] = {nullptr};

struct Requirement {
    const char* key;
    const char* const* files;
};

constexpr Requirement kRequirements[] = {
    {"SkinDir", kSkinFiles},      {"UIConfigDir", kUIConfigFiles}, {"AudioDir", kAudioFiles},
    {"LRGridDir", kNetworkFiles}, {"CitiesDir", kCityFiles},       {"PolyDir", kPolygonFiles},
};

const char* const* RequiredFiles(const KIVustring& key) {
    for (const Requirement& requirement : kRequirements) {
        if (key == requirement.key) return requirement.files;
    }
    return kNoFiles;
}

}  // namespace

bool DirectoryMgr::DiscoverDataInRoot(bool stitched) {
    for (const char* region : kRegions) {
        if (DiscoverDataInRegionRoot(stitched, region)) return true;
    }
    return false;
}

bool DirectoryMgr::DiscoverDataInRegionRoot(bool stitched, const KIVustring& region) {
    const KIVustring regionRoot = JoinPath({GetDataRootToSearch(stitched).view(), region.view()});
    if (!FileDoesDirExist(regionRoot)) return false;
    return stitched ? DiscoverStitchedDataInRegionRoot(regionRoot, region)
                    : DiscoverNormalDataInRegionRoot(regionRoot, region);
}

bool DirectoryMgr::DiscoverNormalDataInRegionRoot(const KIVustring& regionRoot, const KIVustring& region) {
    if (DiscoverNormalDataInDirectory(regionRoot, region)) return true;

    ListMgr<KIVustring> names;
    kiv::ListSubFolders(names, regionRoot);
    for (const KIVustring* name : names) {
        if (*name == ".svn" || *name == "_svn") continue;
        if (DiscoverNormalDataInDirectory(JoinPath({regionRoot.view(), name->view()}), region)) return true;
    }
    return false;
}

bool DirectoryMgr::DiscoverNormalDataInDirectory(const KIVustring& folder, const KIVustring& region) {
    const KIVustring dataFolder = JoinPath({folder.view(), "data"});
    if (!FilesInDir(dataFolder, kNetworkFiles)) return false;

    InitDataDirs(folder, "");
    InitRegionDataDirs(region);
    kiv::StoreFolder("LRGridDir", dataFolder);  // Last: once it is set, no start looks for the others.
    return true;
}

bool DirectoryMgr::DiscoverStitchedDataInRegionRoot(const KIVustring& regionRoot, const KIVustring& region) {
    ListMgr<KIVustring> names;
    kiv::ListSubFolders(names, regionRoot);
    TVector<int32_t> revisions;
    for (const KIVustring* name : names) {
        if (name->IsNumeric()) revisions.Add(name->to_long());
    }
    std::ranges::sort(revisions, std::greater());

    for (const int32_t revision : revisions) {
        const KIVustring folder =
            Config_GetUpdateDir("LRGridDir", "network", false, static_cast<uint32_t>(revision), region, "");
        if (!FilesInDir(folder, kNetworkFiles)) continue;

        Config_SetIntVal("Data", "CurrentRevision", revision);
        kiv::StoreFolder("RegionDir", region);
        InitRegionDataDirs(region);
        return true;
    }
    return false;
}

void DirectoryMgr::GetFilesToValidate(const KIVustring& key, ListMgr<KIVustring>& files) const {
    for (const char* const* name = RequiredFiles(key); *name; ++name) files.Add(KIVustring(*name));
}

bool DirectoryMgr::ValidateDirectoryContents(const KIVustring& key, bool) const {
    return FilesInDir(kiv::FolderOf(*this, key.c_str(), true), RequiredFiles(key));
}

bool DirectoryMgr::ValidateNetworkDir() const {
    return FilesInDir(Config_GetNetworkDir(false), kNetworkFiles);
}

/// The empty text, which an unset key gives, is no folder here; the file functions take it for the current
/// one.
bool DirectoryMgr::FilesInDir(const KIVustring& folder, const char* const* names) const {
    for (; *names; ++names) {
        if (folder.empty() || !FileExists(JoinPath(folder, *names))) return false;
    }
    return true;
}
