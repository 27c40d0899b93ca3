/// @file
/// One installed collection of map data.
#pragma once

#include <cstdint>

#include "config/export.h"
#include "kivbase/core/list.h"
#include "kivbase/files/file_name.h"
#include "kivbase/text/ustring.h"

/// The kinds of map data. Each has a folder of its own in a map set; see `GetDirName`.
enum eInstallDataType : int32_t {
    eInstallNetwork = 1,
    eInstallKivSpeeds = 2,
    eInstallInrixSpeeds = 3,
    eInstallTMC = 4,
    eInstallPolygons = 5,
};

/// A folder of "cgd" files, as `DirectoryMgr::GetMapSetInfo` describes it.
class CONFIG_API KivDataSet : public KivHeapObject {
public:
    static constexpr int32_t kNoMapID = -1;

    KivDataSet();
    KivDataSet(const KivDataSet& other);
    KivDataSet& operator=(const KivDataSet& other);
    ~KivDataSet();

    /// Compares the names and the folders, without regard to case.
    bool operator==(const KivDataSet& other) const;

    /// Appends the folder's CHX files that have a "cgd" twin, with lower-case names, and answers the length
    /// of the list. Empty files do not count. A second call appends them again.
    uint32_t DiscoverCHXFiles();

    int32_t MapID() const { return m_mapID; }

    /// The name of the folder above the set's own: "NA" for "maps\NA\data\".
    const KIVustring& Name() const { return m_name; }

    const KivFileName& Folder() const { return m_folder; }
    bool HasCHXFiles() const { return m_hasCHXFiles; }
    const ListMgr<KivFileName>& CHXFiles() const { return m_files; }

private:
    friend class DirectoryMgr;

    void Reset();

    int32_t m_mapID = kNoMapID;
    KIVustring m_name;
    KivFileName m_folder;
    bool m_hasCHXFiles = false;
    bool m_reserved = false;
    ListMgr<KivFileName> m_files;
};
