// The folders of map data that is kept by region and revision.

#include <algorithm>

#include "config/config_globals.h"
#include "config/directories.h"
#include "config/directories/directory_support.h"
#include "config/managers_in_use.h"
#include "config/settings.h"
#include "kivbase/files/file_operations.h"
#include "kivbase/files/paths.h"

using kiv::FolderOf;
using kiv::JoinPath;

namespace {

/// The folder of a kind of data inside a revision; empty for a kind that has none.
std::string_view KindFolder(std::string_view kind) {
    constexpr std::string_view ownNames[] = {"polygons", "kivspeeds", "ispeeds", "tmc"};
    if (kind == "network") return "data";
    return std::ranges::count(ownNames, kind) > 0 ? kind : "";
}

KIVustring RevisionFolder(uint32_t revision) {
    if (revision == kConfigCurrentRevision) {
        revision = static_cast<uint32_t>(Config_GetIntVal("Data", "CurrentRevision"));
    }
    return KIVustring::ultoa(revision);
}

KIVustring CurrentUpdateDir(const char* key, const char* subFolder, bool streamed) {
    return Config_GetUpdateDir(key, subFolder, streamed, kConfigCurrentRevision, "", "");
}

}  // namespace

KIVustring Config_GetUpdateDir(const KIVustring& key, const KIVustring& subFolder, bool streamed,
                               uint32_t revision, KIVustring region, const KIVustring& root) {
    const auto folders = kiv::UseFolders();
    if (!folders) return {};
    if (KIVustring configured = FolderOf(*folders.get(), key.c_str(), true); !configured.empty())
        return configured;

    const KIVustring base = root.empty() ? FolderOf(*folders.get(), "RootDir", true) : root;
    if (base.empty()) return {};
    if (region.empty()) region = FolderOf(*folders.get(), "RegionDir", true);

    const std::string_view kind = KindFolder(subFolder.view());
    std::string_view origin = kind.empty() ? "" : "base";
    if (streamed) origin = "streamed";
    return JoinPath({base.view(), region.view(), RevisionFolder(revision).view(), origin, kind, ""});
}

KIVustring Config_GetUpdateDirName(uint32_t revision, const KIVustring& region, const KIVustring& name) {
    const auto folders = kiv::UseFolders();
    if (!folders) return {};

    const KIVustring folder = FolderOf(*folders.get(), "UpdateDir", true) + RevisionFolder(revision);
    if (region.empty()) FileCreateDir(folder);

    std::string_view regionName = region.view();
    if (regionName.starts_with(".\\") || regionName.starts_with("./")) regionName.remove_prefix(2);
    return JoinPath({folder.view(), regionName, name.view()});
}

KIVustring Config_GetRootUpdateDir(bool streamed) {
    return Config_GetUpdateDir("LRGridDir", "", streamed, kConfigCurrentRevision, "",
                               Config_GetDirPathU("RuntimeDir", true));
}

KIVustring Config_GetNetworkDir(bool streamed) {
    return CurrentUpdateDir("LRGridDir", "network", streamed);
}

KIVustring Config_GetKivSpeedsDir(bool streamed) {
    return CurrentUpdateDir("KIVSpeedsDir", "kivspeeds", streamed);
}

KIVustring Config_GetInrixSpeedsDir(bool streamed) {
    return CurrentUpdateDir("InrixSpeedsDir", "ispeeds", streamed);
}

KIVustring Config_GetTMCDir(bool streamed) {
    return CurrentUpdateDir("TMCDir", "tmc", streamed);
}

KIVustring Config_GetPolygonsDir(bool streamed) {
    return CurrentUpdateDir("PolyDir", "polygons", streamed);
}

KIVustring Config_GetCitiesDir() {
    return CurrentUpdateDir("CitiesDir", "cities", false);
}

KIVustring Config_GetPlacesDir() {
    return CurrentUpdateDir("LRGeoDir", "places", false);
}
