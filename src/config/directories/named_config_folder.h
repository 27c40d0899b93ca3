/// @file
/// The configuration folder that the host named with `Config_SetConfigPath`.
///
/// It is the host's choice and not part of a set-up, so it outlives a teardown: each new set-up of `config`
/// reads and writes the settings there again, until the host names another or a new directory manager puts
/// the folder back to the library's own. Any thread may call these; each takes a lock of its own briefly.
#pragma once

#include "kivbase/core/heap.h"
#include "kivbase/text/ustring.h"

namespace kiv {

/// A copy of `path` for `KeepConfigFolder`; null when there is no memory for it.
HeapArray<char> CopyConfigFolder(const char* path);

/// Makes `copy` the named folder; null forgets the one named.
void KeepConfigFolder(HeapArray<char> copy);

/// False, leaving `folder` alone, while no folder is named or when there is no memory for its text.
bool NamedConfigFolder(KIVustring& folder);

}  // namespace kiv
