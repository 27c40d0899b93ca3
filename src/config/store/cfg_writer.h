/// @file
/// Turns a tree into the text of its settings file.
#pragma once

#include "config/key_tree.h"
#include "kivbase/core/vector.h"

namespace kiv {

/// Appends the sections below `root` to `text`, byte for byte as they are stored. Left out are the root's own
/// values and any entry that would not read back as itself. False when memory ran out.
bool FormatConfigRoot(const KeyRoot& root, TVector<char>& text);

}  // namespace kiv
