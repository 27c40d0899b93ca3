/// @file
/// Files and folders by name, with Windows' rules on both targets.
///
/// A path is terminated UTF-8 (or Latin-1, where it is not valid UTF-8). Both separators serve, and names are
/// found without regard to case. Nothing here takes memory from the shared heap, and any thread may call.
#pragma once

#include "kivbase/core/types.h"

namespace kiv::os {

enum class Lookup {
    Found,
    Missing,  ///< Certainly not there.
    Failed,   ///< No answer could be had: it may well be there.
};

struct FileFacts {
    bool isFolder = false;
    uint64_t size = 0;      ///< 0 for a folder.
    int64_t writeTime = 0;  ///< Seconds since 1970, UTC, like the next two.
    int64_t accessTime = 0;
    int64_t createTime = 0;  ///< On Linux, the last change of the status.
};

/// Equal for two paths exactly when they lead to the same file or folder.
struct FileIdentity {
    uint64_t volume = 0;
    uint64_t index = 0;

    bool operator==(const FileIdentity&) const = default;
};

/// Fills `facts` when the answer is `Found`.
KIVBASE_API Lookup QueryPath(const char* path, FileFacts& facts);

/// Fills `identity` when the answer is `Found`. Links are followed.
KIVBASE_API Lookup IdentifyPath(const char* path, FileIdentity& identity);

/// Whether a folder can hold a file or folder of this name (one component, `length` bytes): both systems
/// take up to 255, Windows in UTF-16 units and Linux in bytes.
KIVBASE_API bool NameFits(const char* name, size_t length);

/// Creates one folder in an existing one. Fails when the name is taken.
bool CreateFolder(const char* path);

/// Removes an empty folder, or a link to a folder.
bool RemoveFolder(const char* path);

/// Removes a file, or a link to one. Fails for a read-only file.
bool EraseFile(const char* path);

/// Clears a file's read-only mark, and on Windows its other attributes.
bool MakeWritable(const char* path);

/// Moves a file or folder. Never replaces: fails when `to` exists.
bool MovePath(const char* from, const char* to);

/// Puts the file `from` in the place of the file `to`, which need not exist, in one step on one volume.
/// If `from` was flushed and closed first, a power cut leaves the whole old file or the whole new one.
/// On failure, which a read-only `to` is, both files are as they were.
KIVBASE_API bool MoveOver(const char* from, const char* to);

}  // namespace kiv::os
