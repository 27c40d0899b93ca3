/// @file
/// Keeping the file names that an archive or a package brings inside the folder they are meant for.
#pragma once

#include "kivbase/text/ustring.h"

namespace kiv {

/// Has a component, between separators of either kind, that is ".." or a device. In any folder and with any
/// extension, Windows takes "COM1" for the serial port.
bool LeadsOutside(std::string_view name);

bool HasDrivePrefix(std::string_view name);
bool HasLeadingSeparator(std::string_view name);

/// The folder, a separator unless it is empty or ends in one, and the name.
KIVustring PathUnder(const KIVustring& folder, const KIVustring& name);

}  // namespace kiv
