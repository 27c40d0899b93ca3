/// @file
/// How the functions of `config` reach its managers for the length of one call.
#pragma once

#include "config/config_globals.h"
#include "config/directory_mgr.h"
#include "config/store/config_mgr.h"

namespace kiv {

/// The settings manager for one call. None from the start of a teardown of `config`, which waits for it.
inline InUse<CConfigGlobals, CConfigMgr> UseSettings() {
    return {GetConfigGlobals(), &CConfigGlobals::GetConfigMgr};
}

/// The directory manager for one call, on the same terms.
inline InUse<CConfigGlobals, DirectoryMgr_Win32> UseFolders() {
    return {GetConfigGlobals(), &CConfigGlobals::GetDirectoryMgr};
}

}  // namespace kiv
