/// @file
/// The work of a host that is linked to all three libraries.
#pragma once

#include "busy_workers.h"
#include "compress/compress_globals.h"
#include "config/settings.h"

namespace kiv::test {

inline void UseAllLibraries() {
    Config_SetIntVal("Host", "Ran", 1);
    CompressSomething(Comp_Compress);
    KeepWorkersBusy();
}

}  // namespace kiv::test
