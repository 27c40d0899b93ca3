/// @file
/// Copying files and folder trees. After teardown every copy fails.
///
/// Unless forced, a destination of the source's size counts as up to date. The source itself, under any other
/// name, always does. Missing destination folders are created. A failed or cancelled copy leaves what it
/// wrote.
#pragma once

#include "kivbase/text/ustring.h"

class CB_Dialog;

/// The results of a copy.
inline constexpr int32_t kFileCopyFailed = 0;
inline constexpr int32_t kFileCopyDone = 1;  ///< Copied, or up to date.
inline constexpr int32_t kFileCopyCancelled = 2;

/// Whether a copy is needed; if so, and the source is a file, it deletes the destination. `fromSize` may be
/// null, and receives the source's size or 0.
KIVBASE_API bool FileCopyPreCheck(const KIVustring& from, const KIVustring& to, KivULong* fromSize,
                                  bool force);

/// Copies in blocks of 8192 bytes. `progress` is asked about cancelling after each block, and steps after
/// every 100th and at the end, also when the destination is up to date.
KIVBASE_API int32_t FileCopy(const KIVustring& from, const KIVustring& to, bool force,
                             CB_Dialog* progress = nullptr);
KIVBASE_API int32_t FileCopy(const KIVustring& name, const KIVustring& fromFolder, const KIVustring& toFolder,
                             bool force, CB_Dialog* progress = nullptr);

/// The same with the caller's block size, which must not be 0, and one step for each block.
KIVBASE_API int32_t FileCopySetBufSize(const KIVustring& from, const KIVustring& to, bool force,
                                       uint32_t blockSize, CB_Dialog* progress = nullptr);

/// Copies the non-empty files of a tree, going on after a failure; true when there was none. With `createTo`
/// it reproduces empty folders too. `to` may lie inside `from`. Like the next, it never enters a link or
/// junction to a folder, which could lead back up the tree: such a folder is left out.
KIVBASE_API bool FileCopyDir(const KIVustring& from, const KIVustring& to, bool force, bool createTo);

/// Copies the non-empty files of a tree, forced, going on after a failure. `kFileCopyDone` when there were
/// some and all were copied.
KIVBASE_API int32_t FileCopyRecursive(const KIVustring& from, const KIVustring& to);
