/// @file
/// The form of a folder by which other machines can reach it.
#pragma once

#include <optional>
#include <span>

#include "kivbase/text/ustring.h"

namespace kiv {

/// As `os::ReadDisplayName`.
using DisplayNameQuery = bool (*)(const KivWChar* path, std::span<KivWChar> name);

/// The folder of a file in lower case, ending in a backslash. On a drive that the shell shows as
/// "share on 'server'", "\\server\share\" takes the drive's place. Nothing when the shell does not know the
/// drive and the path is not a network path already.
std::optional<KIVustring> NetworkFolderOf(std::string_view file, DisplayNameQuery readDisplayName);

}  // namespace kiv
