/// @file
/// How the file functions reach the library's file manager.
#pragma once

#include "kivbase/core/util_globals.h"
#include "kivbase/files/file_manager.h"

namespace kiv {

/// The file manager for one call, which sets the library up if need be; a teardown waits until the result
/// is gone. Null after teardown, or once one has begun.
inline InUse<KIVUtilGlobals, CFileMgr> UseFileMgr() {
    return {GetKIVUtilGlobals(), &KIVUtilGlobals::GetFileMgr};
}

}  // namespace kiv
