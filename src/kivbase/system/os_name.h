/// @file
/// The name and the version id that belong to the system's version record.
#pragma once

#include <optional>

#include "kivbase/os/machine.h"
#include "kivbase/system/system_types.h"
#include "kivbase/text/ustring.h"

namespace kiv {

struct OsName {
    eKivOSVersion id = eKivOSUnknown;
    KIVustring text;
};

/// Nothing for an unknown platform.
std::optional<OsName> NameOfSystem(const os::SystemVersion& version);

}  // namespace kiv
