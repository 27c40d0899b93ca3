/// @file
/// Files and folders by name: testing, making, moving and deleting.
///
/// Each function sets the library up if need be; after teardown it does nothing and answers false or 0.
/// Both separators serve, and names are found without regard to case.
#pragma once

#include "kivbase/files/file_name.h"

/// True for a file, false for a folder.
KIVBASE_API bool FileExists(const KIVustring& path);
KIVBASE_API bool FileExists(const KivFileName& path);

KIVBASE_API bool FileDoesDirExist(const KIVustring& path);

/// The low 32 bits of a file's size; 0 when it cannot be had.
KIVBASE_API uint32_t FileLength(const KIVustring& path);

/// Creates an empty file, and its folders, unless the file exists. True when it exists afterwards.
KIVBASE_API bool FileEnsureExistence(const KIVustring& path);
KIVBASE_API bool FileEnsureExistence(const KivFileName& path);

/// Deletes a file, unless it is read-only.
KIVBASE_API bool FileErase(const KIVustring& path);
KIVBASE_API bool FileErase(const KivFileName& path);

/// Moves a file or folder. Never replaces: fails when `to` exists. 1 on success, 0 otherwise.
KIVBASE_API int32_t FileMove(const KIVustring& from, const KIVustring& to);

/// See `CFileMgr::CreateDirectoryPath`.
KIVBASE_API bool FileCreateDir(const KIVustring& path);

/// Removes a folder, which must be empty once `deleteContents` has deleted the pattern "*" in it.
KIVBASE_API bool FileRemoveDir(const KIVustring& path, bool deleteContents, bool recursive);

/// Deletes the folder's files, read-only ones too, whose names match a pattern with Windows' '*' and '?'.
/// With `recursive` it does the same in each matching sub-folder and removes those that end up empty; a link
/// to a folder is removed, never entered. An empty folder text deletes nothing.
/// True when the folder itself held matching files and all of them were deleted.
KIVBASE_API bool FileDeleteMultipleFiles(const KIVustring& folder, const KIVustring& pattern, bool recursive);
