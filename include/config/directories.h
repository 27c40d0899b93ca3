/// @file
/// The application's folders and the state of its map data.
///
/// A key is one of the section "Directories", or "RuntimeDir" for the library's own folder. Any thread may
/// call. After teardown the functions do nothing and answer 0, false or the empty text.
#pragma once

#include <cstdint>

#include "config/data_version.h"
#include "config/export.h"
#include "kivbase/text/wstring.h"

/// As a revision: the one that "Data" / "CurrentRevision" names.
inline constexpr uint32_t kConfigCurrentRevision = 0xFFFFFFFF;

extern "C" {

/// These three give the folder of a key and answer 1, or give the empty text and answer 0. A path that does
/// not fit the buffer is cut.
CONFIG_API int32_t Config_GetDirPath(const char* key, char* buffer, int size, bool trailingSeparator);
CONFIG_API int32_t Config_GetDirPathW(const char* key, KIVwstring* path, bool trailingSeparator);
CONFIG_API int32_t Config_GetDirPathU(const char* key, KIVustring* path, bool trailingSeparator);

/// Stores the folder of a key in "user.cfg" and answers 1; 0 for a null key or path, and without memory.
CONFIG_API int32_t Config_SetDirPath(const char* key, const KIVwstring* path);

/// Looks at the map data afresh.
CONFIG_API eDataStatus Config_GetDataStatus();

/// Copies the "version.dat" that the last status check read.
CONFIG_API bool Config_GetCurRunningAppDataVerInfo(TVersionStruct* record);

/// The folder name of an `eInstallDataType`; empty for any other number. Also answers after teardown.
CONFIG_API const char* GetDirName(int kind);

/// True throughout the application's first run, and false from the next start on.
CONFIG_API bool Config_IsOutOfBoxFirstRun();
}

/// The folder of a key; empty when it has none.
CONFIG_API KIVwstring Config_GetDirPath(const char* key, bool trailingSeparator);
CONFIG_API KIVustring Config_GetDirPathU(const char* key, bool trailingSeparator);
CONFIG_API KIVustring Config_GetDirPathU(const KIVustring& key, bool trailingSeparator);

CONFIG_API int32_t Config_SetDirPath(const char* key, const KIVustring& path);

/// The folder of "RootDir" as it is configured now, with a trailing separator.
CONFIG_API KIVustring Config_GetRootDir();

/// The root folder as it was settled at set-up, with a trailing separator.
CONFIG_API KIVustring Config_GetWriteableRootDir();

/// The "skin" folder of the current theme; empty when there is no theme.
CONFIG_API KIVustring Config_GetThemeSkinDir();

/// Always empty: this platform has no separate internal storage.
CONFIG_API KIVustring Config_GetInternalStorageName(bool);

/// As `DirectoryMgr::GetDataVersionInfo`; empty when the file or the field is missing.
CONFIG_API KIVustring Config_GetDataVersionInfo(const KIVustring& folder, const KIVustring& fileName,
                                                const char* tag, bool refresh);

/// The folder of `key` if it has one. Otherwise root\region\revision\, then "streamed" or "base", then the
/// folder of the data kind that `subFolder` names: "network", "polygons", "kivspeeds", "ispeeds" or "tmc".
/// Any other kind has no folder of its own and no "base". An empty root or region is taken from "RootDir" or
/// "RegionDir". The answer ends in a separator, or is empty for lack of a root.
CONFIG_API KIVustring Config_GetUpdateDir(const KIVustring& key, const KIVustring& subFolder, bool streamed,
                                          uint32_t revision, KIVustring region, const KIVustring& root);

/// The path revision\region\name below the folder of "UpdateDir". Without a region, the revision's folder is
/// created.
CONFIG_API KIVustring Config_GetUpdateDirName(uint32_t revision, const KIVustring& region,
                                              const KIVustring& name);

/// `Config_GetUpdateDir` for each kind of data, in the current region and revision.
CONFIG_API KIVustring Config_GetNetworkDir(bool streamed);
CONFIG_API KIVustring Config_GetKivSpeedsDir(bool streamed);
CONFIG_API KIVustring Config_GetInrixSpeedsDir(bool streamed);
CONFIG_API KIVustring Config_GetTMCDir(bool streamed);
CONFIG_API KIVustring Config_GetPolygonsDir(bool streamed);
CONFIG_API KIVustring Config_GetCitiesDir();
CONFIG_API KIVustring Config_GetPlacesDir();

/// The folder of "LRGridDir" if it has one, else that of the current revision below the runtime folder.
CONFIG_API KIVustring Config_GetRootUpdateDir(bool streamed);
