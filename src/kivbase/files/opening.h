/// @file
/// The steps of an open that the file manager and the `FileOpen` functions share.
#pragma once

#include <optional>

#include "kivbase/files/file_handle.h"
#include "kivbase/files/file_name.h"
#include "kivbase/files/paths.h"

namespace kiv {

/// The handle, open; null for null, and for a handle that would not open.
inline CKivFileHandleBase* OpenOrDelete(CKivFileHandleBase* handle) {
    Owned<CKivFileHandleBase> owned(handle);
    return owned && owned->Open() == 0 ? owned.release() : nullptr;
}

/// After a failed open: the folder of the path, which writing and appending create when it is missing.
/// Nothing for the other modes, where no folder would make another try do better.
inline std::optional<KIVustring> FolderToWriteIn(const KIVustring& path, eAccessMode access) {
    if (access != kAccessWrite && access != kAccessAppend) return std::nullopt;
    return KivFileName(path).GetFullPath(false);
}

}  // namespace kiv
