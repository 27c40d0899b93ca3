/// @file
/// How the file functions reach the library's file manager.
#pragma once

#include "kivbase/core/util_globals.h"
#include "kivbase/files/file_manager.h"

namespace kiv {

/// Sets the library up if need be. Null after teardown.
inline CFileMgr* CurrentFileMgr() {
    return GetKIVUtilGlobals()->GetFileMgr();
}

}  // namespace kiv
