// Listing the installed map sets.

#include "config/directories/directory_support.h"
#include "config/directory_mgr.h"
#include "config/grid_version_string.h"
#include "kivbase/files/file_list.h"
#include "kivbase/files/paths.h"

bool DirectoryMgr::GetMapSetInfo(KivDataSet& set, const KivFileName& folder) {
    ListMgr<KIVustring> grids;
    if (!FileList(grids, folder.GetFullPath(), "cgd")) return false;

    set.m_mapID = GetMapID(folder);
    set.m_folder = folder;
    set.m_name = folder.GetParentDirectory(true);
    return true;
}

int DirectoryMgr::GetMapID(const KivFileName& folder) {
    KIVustring product;
    GetDataVersionInfo(folder.GetFullPath(), "version.dat", "Product Name:", product, true);
    return GridVersionString(product, "", "").GetRegionId();
}

void DirectoryMgr::GetInstalledMapSetsInPath(ListMgr<KivDataSet>& sets, const KIVustring& path,
                                             eInstallDataType kind) {
    const auto addSetIn = [&](const KIVustring& folder) {
        KivDataSet set;
        if (GetMapSetInfo(set, KivFileName(folder, ""))) sets.Add(set);
    };

    ListMgr<KIVustring> names;
    if (!path.empty() && path.find("wrldgrid") < 0) kiv::ListSubFolders(names, path);

    addSetIn(path);
    for (const KIVustring* name : names)
        addSetIn(kiv::JoinPath({path.view(), name->view(), GetDirName(kind)}));
    addSetIn(GetDirName(kind));
}

const char* DirectoryMgr::GetDirName(eInstallDataType kind) const {
    return kiv::FolderNameOf(kind);
}
