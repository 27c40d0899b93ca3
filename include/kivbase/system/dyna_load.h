/// @file
/// Loading shared libraries by name, once for each process. Any thread may call.
///
/// A library stays loaded until `kivbase` is torn down. Its export "<name>_cleanup", with the name exactly as
/// first passed, is then called if it has one. That runs late: the callback manager is already gone.
#pragma once

#include "kivbase/core/native_handles.h"
#include "kivbase/core/types.h"

class KIVwstring;

/// What follows a failure. The flags combine.
inline constexpr uint32_t kDynaShowFailure = 1;      ///< A "Fatal Error" message.
inline constexpr uint32_t kDynaExitOnFailure = 2;    ///< The process ends with exit code -1.
inline constexpr uint32_t kDynaRememberFailure = 4;  ///< Later loads of the name answer null in silence.

/// `name` is UTF-8, in any case, and has no extension: ".DLL" is always appended. Null on failure.
KIVBASE_API KivModuleHandle DynaLoad(const char* name, uint32_t flags = 0);

/// `DynaLoad`, then the address of an export, or null. A library that fails to load is two failures: its own
/// and the missing export's. `moduleOut`, if given, receives the module.
KIVBASE_API void* DynaLink(const char* libraryName, const char* functionName, uint32_t flags = 0,
                           const void* reserved = nullptr, KivModuleHandle* moduleOut = nullptr);

/// The address of an export, or null; nothing is reported.
KIVBASE_API void* GetDllFunctionAddress(KivModuleHandle module, const KIVwstring& functionName);

/// Does nothing.
KIVBASE_API void DynaUnload(KivModuleHandle module);
