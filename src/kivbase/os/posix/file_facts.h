/// @file
/// What the system's status record says, in the layer's terms.
#pragma once

#include <sys/stat.h>

#include "kivbase/os/file_system.h"

namespace kiv::os {

inline FileFacts FactsOf(const struct stat& status) {
    const bool isFolder = S_ISDIR(status.st_mode);
    return {isFolder, isFolder ? 0 : static_cast<uint64_t>(status.st_size), status.st_mtime, status.st_atime,
            status.st_ctime};
}

/// The stand-in for Windows' read-only attribute. The layer enforces it itself, since the system lets the
/// superuser write such a file and anybody delete it.
inline bool IsReadOnly(const struct stat& status) {
    return S_ISREG(status.st_mode) && !(status.st_mode & S_IWUSR);
}

}  // namespace kiv::os
