/// @file
/// The Windows registry, for the few values that the host shares with other programs.
///
/// Each function answers a Windows error code: 0 for success, 2 for a missing key or value, 234 for a value
/// that does not fit, 8 for a lack of memory, 87 for a null key. A null name is the key's default value. None
/// sets `config` up.
#pragma once

#include <cstdint>

#include "config/export.h"
#include "kivbase/text/wstring.h"

/// The hives. Any other number also means the current user's.
inline constexpr int32_t kConfigHiveClassesRoot = 0;
inline constexpr int32_t kConfigHiveLocalMachine = 1;
inline constexpr int32_t kConfigHiveCurrentUser = 2;

extern "C" {

/// Reads a value of any type into the four bytes at `data`.
CONFIG_API int32_t Config_RegistryGetIntValue(int32_t hive, const char* key, const char* name, void* data);

/// Writes a 32-bit value into a key that exists.
CONFIG_API int32_t Config_RegistrySetIntValue(int32_t hive, const char* key, const char* name,
                                              uint32_t value);

/// Reads a text of at most 255 units. `value` is assigned whenever the key could be opened.
CONFIG_API int32_t Config_RegistryGetStrValue(int32_t hive, const char* key, const char* name,
                                              KIVwstring& value);

/// Succeeds also when the key exists.
CONFIG_API int32_t Config_RegistryCreateKey(int32_t hive, const char* key);

CONFIG_API int32_t Config_RegistryDeleteKey(int32_t hive, const char* key);
}
