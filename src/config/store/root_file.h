/// @file
/// The file of a root: "NAME.cfg" in the configuration folder. One in the runtime folder's "maps" is read
/// when that is missing, and is never written. Call these with the settings lock held.
#pragma once

#include "config/key_tree.h"
#include "config/store/rewrite_warning.h"

namespace kiv {

enum class FileState {
    Missing,
    Unreadable,  ///< It is or may be there, but could not be read, or memory ran out.
    Read,
};

struct RootFile {
    FileState state;
    KeyRoot* root = nullptr;  ///< The caller's; null unless a file with sections was read.
};

RootFile ReadRootFile(const char* rootName);

/// Writes the file so that, whatever fails and whenever the power goes, it is the whole old text or the whole
/// new one. Tells `warning` whether the disk took it.
bool WriteRootFile(const KeyRoot& root, RewriteWarning& warning);

// These three concern the configuration folder only.

/// Creates the file, empty, unless it exists.
void EnsureRootFile(const char* rootName);

/// Whether the file holds anything, or may.
bool IsRootFileFilled(const char* rootName);

/// Answers whether a file was erased.
bool EraseRootFile(const char* rootName);

}  // namespace kiv
