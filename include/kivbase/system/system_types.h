/// @file
/// The numbers that the system manager and the `System_*` functions share.
#pragma once

#include "kivbase/core/types.h"

/// The protection asked for a shared mapping. The desktop manager reads no value: mappings are read-write.
enum MemoryMap_Protection : uint32_t {};

/// The version ids of `GetOSVersion`.
enum eKivOSVersion : uint32_t {
    eKivOSUnknown = 0,
    eKivOSOtherWindows = 10,
    eKivOSWindows95 = 11,
    eKivOSWindows98 = 12,
    eKivOSWindowsMe = 13,
    eKivOSWindowsNT = 14,
    eKivOSWindows2000 = 15,
    eKivOSWindowsXP = 16,
    eKivOSWindowsVista = 17,
    eKivOSWindows7 = 18,
    eKivOSWindowsXPTablet = 20,
};

/// The bytes that callers provide where an operation takes no size.
inline constexpr int kKivUNCPathSize = 1024;
inline constexpr int kKivHostNameSize = 256;
inline constexpr int kKivMACAddressSize = 13;

/// The least size of a buffer for the device identifier, and the ways in which asking for it fails.
inline constexpr int kKivSystemIDSize = 151;
inline constexpr int kKivSystemIDNotAsked = -100;      ///< A null buffer, or the library is torn down.
inline constexpr int kKivSystemIDNoRoom = -101;        ///< The buffer is too small.
inline constexpr int kKivSystemIDNoConnection = -102;  ///< The management service cannot be reached.
inline constexpr int kKivSystemIDIncomplete = -103;    ///< There is text, but no part of it is trusted.
inline constexpr int kKivSystemIDNotFound = -104;      ///< The hardware reports no serial number.
