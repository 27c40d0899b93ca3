/// @file
/// Keeping the file names that an archive or a package brings inside the folder they are meant for.
#pragma once

#include "kivbase/text/ustring.h"

namespace kiv {

/// Has a ".." between separators of either kind, or at either end.
bool ClimbsOut(std::string_view name);

bool HasDrivePrefix(std::string_view name);
bool HasLeadingSeparator(std::string_view name);

/// The folder, a separator unless it is empty or ends in one, and the name.
KIVustring PathUnder(const KIVustring& folder, const KIVustring& name);

}  // namespace kiv
