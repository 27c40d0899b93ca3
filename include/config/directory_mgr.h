/// @file
/// The directory manager, which knows where the application's files and map data live.
#pragma once

#include <cstdint>

#include "config/data_set.h"
#include "config/data_version.h"
#include "config/export.h"
#include "kivbase/core/list.h"
#include "kivbase/files/file_name.h"
#include "kivbase/text/wstring.h"

/// Keeps the library's own folders as fields, and every other folder as a setting of the section
/// "Directories", which it reads through the layers and writes to "user.cfg".
///
/// `GetDirectoryMgr` answers the one instance. Once it is initialised, any thread may call it, except to
/// change the configuration folder: that is what `Config_SetConfigPath` is for.
class CONFIG_API DirectoryMgr : public KivHeapObject {
public:
    DirectoryMgr();
    virtual ~DirectoryMgr();
    DirectoryMgr(const DirectoryMgr&) = delete;
    DirectoryMgr& operator=(const DirectoryMgr&) = delete;

    /// The root folder that `Initialize` settled, with a trailing separator.
    virtual const KIVustring& GetWriteableRootDir() const;

    // What a platform supplies to `Initialize`.
    virtual void InitRuntimeDir() = 0;
    virtual void InitRegistryDir() = 0;
    virtual void InitConfigDir() = 0;
    virtual void InitDefaultRootDir() = 0;
    virtual const KIVustring& GetUISupportDir() const;
    virtual void InitExternalStorageDir();
    virtual void InitInternalStorageDir();
    virtual void InitUISupportDirs();
    virtual void InitDataSupportDirs();
    virtual const KIVustring& GetDataRootToSearch(bool stitched) const;
    virtual const KIVustring& GetRegionSaveDir() const;

    /// Settles the root folder ("RootDir" if that exists, else ".\") and the support folders below it, and
    /// looks for map data unless "LRGridDir" is configured. May run more than once. If a settings file
    /// cannot be read meanwhile, the folders are settled for this run only, and give way to stored ones.
    void Initialize();

    /// The prefix of the settings files, taken as it is.
    void SetConfigPath(const char* path);

    const KIVwstring& GetConfigDir() const { return m_configDir; }
    const KIVwstring& GetRuntimeDir() const { return m_runtimeDir; }
    const KIVwstring& GetRegistryDir() const { return m_registryDir; }
    const KIVustring& GetInternalStorageDir() const { return m_internalStorageDir; }
    const ListMgr<KIVustring>& GetExternalStorageDirs() const { return m_externalStorageDirs; }

    /// The folder of a "Directories" key or of "RuntimeDir", with backslashes. Answers 1, or 0 with an empty
    /// path when the key has no value.
    int32_t GetDirPath(const char* key, KIVwstring& path, bool trailingSeparator) const;

    /// Answers 1, or 0 for a null key and without memory.
    int32_t SetDirPath(const char* key, const KIVwstring& path);

    /// Gives the folder of "RootDir" and answers whether it exists. If not, runs `ResetDirectories`.
    bool UseExistingRootDir(KIVustring& folder);

    /// Empties the settings of the folders that do not exist.
    void ResetDirectories();

    /// True throughout the application's first run, and false from the next start on.
    bool IsOutOfBoxFirstRun();

    /// Looks at the map data afresh and, if it is there, reads its "version.dat" as the current version.
    eDataStatus GetDataStatus();

    /// Copies the current version. Always true.
    bool GetCurRunningDataVerInfo(TVersionStruct& record) const;

    /// One field of a "version.dat", chosen by a `tag` that holds its label, such as "Data Format:". The file
    /// is read once and then cached, unless `refresh` is set. False when it cannot be read; `value` then
    /// stays as it is, as it does for a tag with no label.
    bool GetDataVersionInfo(const KIVustring& folder, const KIVustring& fileName, const char* tag,
                            KIVustring& value, bool refresh);

    /// Describes the map set in a folder. False, with `set` untouched, when it has no non-empty "cgd" file.
    bool GetMapSetInfo(KivDataSet& set, const KivFileName& folder);

    /// Appends the sets found in `path` itself, then in the folder of the `kind` below each of its
    /// sub-folders and below the current folder. The list must own its entries.
    void GetInstalledMapSetsInPath(ListMgr<KivDataSet>& sets, const KIVustring& path, eInstallDataType kind);

    /// The folder that holds this kind of data; empty for an unknown kind.
    const char* GetDirName(eInstallDataType kind) const;

protected:
    bool UseBaseData() const { return false; }
    bool UsePresinstalledData() const { return false; }

    /// Stores the folders of the data kinds, below `subFolder` of `dataFolder`.
    void InitDataDirs(const KIVustring& dataFolder, const KIVustring& subFolder);

    /// Stores the save and add-on folders of a region.
    void InitRegionDataDirs(const KIVustring& region);

    /// Looks for map data in one layout, and stores the settings of the first that is found.
    bool DiscoverDataInRoot(bool stitched);
    bool DiscoverDataInRegionRoot(bool stitched, const KIVustring& region);

    /// Appends the names of the files that the folder of a key must hold. The list must own its entries.
    void GetFilesToValidate(const KIVustring& key, ListMgr<KIVustring>& files) const;
    bool ValidateDirectoryContents(const KIVustring& key, bool) const;

    /// Whether the current revision holds the network files.
    bool ValidateNetworkDir() const;

    KIVwstring m_configDir;
    KIVwstring m_runtimeDir;
    KIVwstring m_registryDir;
    KIVustring m_internalStorageDir;
    KIVustring m_rootDir;
    bool m_stitching = false;
    ListMgr<KIVustring> m_externalStorageDirs;

private:
    void SettleFolders();
    void SettleRootDir();
    void FindMapData();
    int32_t SetTempSaveDir(const KIVustring& folder);

    bool DiscoverNormalDataInRegionRoot(const KIVustring& regionRoot, const KIVustring& region);
    bool DiscoverNormalDataInDirectory(const KIVustring& folder, const KIVustring& region);
    bool DiscoverStitchedDataInRegionRoot(const KIVustring& regionRoot, const KIVustring& region);
    bool FilesInDir(const KIVustring& folder, const char* const* names) const;

    const char* GetDataStatusStr(eDataStatus status) const;
    bool DoesDataVerMatchSoftwareVer() const;
    bool ReadVersionDotDatFile(const KivFileName& file, TVersionStruct& record) const;
    const TVersionStruct* CachedVersion(const KivFileName& file, bool refresh);
    int GetMapID(const KivFileName& folder);

    // Guarded by `kiv::DirectoryStateLock`.
    TVersionStruct m_currentVersion;
    ListMgr<TVersionStruct> m_versionCache;
    bool m_firstRun = false;
    bool m_firstRunKnown = false;
};

/// Keeps the settings files beside the `config` library.
class CONFIG_API DirectoryMgr_Win32 : public DirectoryMgr {
public:
    void InitRuntimeDir() override;
    void InitRegistryDir() override;
    void InitConfigDir() override;
    void InitDefaultRootDir() override;
};
