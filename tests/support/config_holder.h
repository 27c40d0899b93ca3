/// @file
/// Tearing `config` down in the middle of a test program.
#pragma once

#include "config/config_globals.h"
#include "kivbase/core/util_globals.h"

namespace kiv::test {

/// While it lives, `config` is torn down. Afterwards it is as at load, but for the configuration folder that
/// was named: the next call sets it up.
class ConfigTornDown {
public:
    ConfigTornDown() {
        [[maybe_unused]] static const bool anchored = [] {
            GetKIVUtilGlobals()->ObtainRef();
            GetConfigGlobals()->ObtainRef();
            return true;
        }();
        GetConfigGlobals()->Setup();
        GetConfigGlobals()->ReleaseRef(true);
    }
    ~ConfigTornDown() { GetConfigGlobals()->ObtainRef(); }
    ConfigTornDown(const ConfigTornDown&) = delete;
    ConfigTornDown& operator=(const ConfigTornDown&) = delete;
};

/// Leaves `config` as it is at load, but for the configuration folder that was named.
inline void UnloadConfig() {
    const ConfigTornDown tornDown;
}

}  // namespace kiv::test
