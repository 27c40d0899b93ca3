/// @file
/// Whether a file exists and how long it is, without taking a failing disk for a missing or empty file.
#pragma once

#include "kivbase/os/file_system.h"
#include "kivbase/text/ustring.h"

namespace kiv {

struct FileProbe {
    bool failed = false;  ///< The disk gave no answer.
    bool exists = false;  ///< False for a folder.
    uint64_t length = 0;
};

inline FileProbe ProbeFile(const KIVustring& path) {
    os::FileFacts facts;
    const os::Lookup lookup = os::QueryPath(path.c_str(), facts);
    if (lookup != os::Lookup::Found || facts.isFolder) return {.failed = lookup == os::Lookup::Failed};
    return {.exists = true, .length = facts.size};
}

}  // namespace kiv
