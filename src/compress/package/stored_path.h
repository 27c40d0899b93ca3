/// @file
/// The paths in a package's header, whose placeholders let each device put the files under its own revision.
#pragma once

#include <optional>

#include "kivbase/files/file_name.h"

namespace kiv::xpds {

/// Whether a file of a region belongs to a data revision. Saved data and pictures outlive revisions.
bool IsStitchableFilePath(std::string_view path);

/// The path to store for a source file: what follows `prefix`, with placeholders if that lies in `region`.
KIVustring GetFileInfoPath(const KivFileName& file, const KIVustring& prefix, const KIVustring& region);

/// A stored path with its placeholders filled in. Nothing for one that is refused, that no folder could ever
/// hold (`IsInstallable`).
std::optional<KIVustring> ResolveStoredPath(std::string_view stored, std::string_view region,
                                            int32_t revision);

}  // namespace kiv::xpds
