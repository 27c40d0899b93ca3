/// @file
/// Listing folders. These functions need no set-up, and work after teardown too.
///
/// The lists must own their elements. They are appended to, never cleared. The empty folder text is the
/// current folder, and a folder that cannot be read adds nothing.
#pragma once

#include "kivbase/core/list.h"
#include "kivbase/text/ustring.h"

/// What to list, and how.
inline constexpr uint32_t kListNonEmptyFiles = 1;
inline constexpr uint32_t kListFolders = 2;
inline constexpr uint32_t kListFullPaths = 4;  ///< The folder as given, joined with the name.
inline constexpr uint32_t kListAllFiles = 8;   ///< Gives way to `kListNonEmptyFiles`.

/// Appends the entries whose names match "*" followed by `pattern`, which may hold Windows' wildcards, except
/// the one named exactly `exclude`. True when the list is not empty afterwards.
///
/// `dates`, when given, gains each entry's last-write time in UTC: as "6/17/2011" or, when `withTimes` points
/// to true, as "2011/6/17-14:3:9".
KIVBASE_API bool FileList(ListMgr<KIVustring>& list, const KIVustring& folder, const KIVustring& pattern,
                          const KIVustring& exclude, ListMgr<KIVustring>* dates, uint32_t flags,
                          bool* withTimes = nullptr);

/// The names of the non-empty files.
KIVBASE_API bool FileList(ListMgr<KIVustring>& list, const KIVustring& folder);
KIVBASE_API bool FileList(ListMgr<KIVustring>& list, const KIVustring& folder, const KIVustring& pattern);

/// Lists a tree, each folder after its sub-folders. `flags` holds for the top folder only: below it, the full
/// paths of the non-empty files are listed. True when the list is not empty afterwards. A link or junction
/// to a folder is listed where folders are, but never entered, since it could lead back up the tree.
KIVBASE_API bool FileListRecursive(ListMgr<KIVustring>& list, const KIVustring& folder, uint32_t flags);

/// True when every name is that of a file in the folder.
KIVBASE_API bool AreFilesInDir(const KIVustring& folder, ListMgr<KIVustring>& names);
