/// @file
/// What the sources of the directory manager share.
#pragma once

#include "config/data_set.h"
#include "config/directory_mgr.h"
#include "kivbase/core/locks.h"

namespace kiv {

/// The directory manager's log records name this file and fixed line numbers, wherever they are published.
inline constexpr const char* kDirectoryLogSource = "directorymgr.cpp";

/// The lock over the current data version, the version cache and the first-run answer. It is re-entrant and
/// is taken before the settings lock. Asking for it sets `config` up, because set-up takes it too.
const critSec& DirectoryStateLock();

/// `DirectoryMgr::GetDirPath` as UTF-8: empty when the key has no value.
KIVustring FolderOf(const DirectoryMgr& folders, const char* key, bool trailingSeparator);

/// Stores a folder under its key in the "user" layer.
void StoreFolder(const char* key, const KIVustring& folder);

/// Appends the names of a folder's sub-folders.
void ListSubFolders(ListMgr<KIVustring>& names, const KIVustring& folder);

/// The folder that holds a kind of data; empty for an unknown kind.
const char* FolderNameOf(eInstallDataType kind);

}  // namespace kiv
