/// @file
/// Reaching outside the process: other programs, the host's main window and the internet.
#pragma once

#include "kivbase/core/native_handles.h"
#include "kivbase/core/types.h"

inline constexpr int32_t kKivProcessNoArguments = -2012;
inline constexpr int32_t kKivProcessNotStarted = -2003;

/// Starts the command line `program`, a blank, `arguments` (both UTF-8), without a shell and without waiting.
/// A `program` that holds a blank and names a file is quoted; `arguments` pass as they are.
/// Answers 0 or one of the codes above.
KIVBASE_API int32_t PM_CreateProcess(const char* arguments, const void* reserved, const char* program);

/// The host's main window, in whichever process, or null.
KIVBASE_API KivWindowHandle PM_GetNavaroWindow();

/// Asks that window to close, without waiting. 0, or -1 when there is none or it cannot be asked.
KIVBASE_API int32_t PM_TerminateProcess();

/// Tries to reach the address of the build setting KIV_INTERNET_PROBE_URL, which may take seconds.
/// Not a truth value: 1 is success, and anything else is the system's error code.
KIVBASE_API uint32_t CheckIntConn();
