/// @file
/// Reading and changing settings.
///
/// A setting is named by a section and a key, both without regard to case. A plain section ("User Settings")
/// is layered: a lookup asks "user.cfg", "user_ro.cfg", "product.cfg" and then the compiled-in defaults, and
/// a change goes to "user.cfg". A section with a backslash ("product\Directories") is rooted: it names the
/// one file that is used, and no default applies.
///
/// Every change rewrites its file at once; if that fails, the change lasts for the run. Any thread may call.
/// From the start of a teardown, which waits for the calls already inside, the functions do nothing and
/// answer 0, false, null or the empty text, and so they do for a null section or key. A buffer receives at
/// most `size` - 1 bytes and a terminator; a null buffer or a size below 1 receives nothing.
#pragma once

#include <cstdint>

#include "config/export.h"
#include "config/key_tree.h"
#include "kivbase/text/ustring.h"

extern "C" {

/// 0 when the setting is missing or is a text.
CONFIG_API int32_t Config_GetIntVal(const char* section, const char* key);

/// `def` answers for a missing integer of a rooted section only; a layered section ignores it.
CONFIG_API int32_t Config_GetIntValDefault(const char* section, const char* key, int32_t def);

/// A value that is not stored yet is left out when the default already gives it.
CONFIG_API void Config_SetIntVal(const char* section, const char* key, int32_t value);

CONFIG_API bool Config_GetBoolVal(const char* section, const char* key);
CONFIG_API void Config_SetBoolVal(const char* section, const char* key, bool value);

/// Answers whether the buffer now holds a non-empty text. `found` is set, to 1 or 0, for a rooted section
/// only.
CONFIG_API bool Config_GetStrVal(const char* section, const char* key, char* buffer, int32_t size,
                                 KivLong* found = nullptr);

/// As `Config_SetIntVal`; here letter case does not count against the default. A text with a line break
/// lasts for the run only.
CONFIG_API void Config_SetStrVal(const char* section, const char* key, const char* value);

CONFIG_API bool Config_DoesKeyExist(const char* section, const char* key);

// A `path` always begins with its root, as in "user\User Settings".

/// Removes one value and rewrites its file. Answers whether there was one.
CONFIG_API bool Config_DeleteKeyVal(const char* path, const char* key);

/// Removes a section with all below it and rewrites its file; a whole root is only unloaded. Answers whether
/// it was there.
CONFIG_API bool Config_DeleteKey(const char* path);

/// Removes a section or root from memory. Its file keeps it until the next rewrite.
CONFIG_API void Config_FlushBranch(const char* path);

/// Erases "user.cfg" and answers **false** when it did. The loaded values stay in effect, and the next change
/// writes them back, unless `SD_Config` comes first.
CONFIG_API bool Config_RestoreDefaults();

/// While on, "user.cfg" is erased when the settings manager goes: at teardown or at a reset.
CONFIG_API void Config_SetRestoreSettings(bool on);
CONFIG_API bool Config_GetRestoreSettings();

/// A flag kept for the host. Neither function sets `config` up.
CONFIG_API bool Config_GetIsRightToLeft();
CONFIG_API void Config_SetIsRightToLeft(bool on);

/// Does nothing and answers 0: there is never anything left to write.
CONFIG_API int32_t Config_WriteTree();

// Walks over the key tree. No setting may change while one is under way.

/// The node of a path, or null.
CONFIG_API KeyRoot* Config_FindRoot(const char* path);

/// The first sub-section of a path, as a cursor for `Config_GetLeaf`.
CONFIG_API KeyRoot* Config_SetBranch(const char* path);

/// Copies the name under the cursor and moves on. At the end it zeroes the buffer and answers false.
CONFIG_API bool Config_GetLeaf(KeyRoot** cursor, char* buffer, int32_t size);

/// The first value of a path, as a cursor for `Config_GetNextKeyValue`.
CONFIG_API KeyValue* Config_SetBeginEnumKeyValue(const char* path);

/// As `Config_GetLeaf`, over the names of values.
CONFIG_API bool Config_GetNextKeyValue(KeyValue** cursor, char* buffer, int32_t size);

/// The number of sub-sections of a path. `longest` may be null; it receives the length of the longest name.
CONFIG_API int32_t Config_GetSubKeyCount(const char* path, KivLong* longest);

/// Copies the name of sub-section `index` and answers its length. Past the last one it answers 0 and leaves
/// the buffer alone.
CONFIG_API int32_t Config_GetSubKey(const char* path, int32_t index, char* buffer, int32_t size);
}

/// The first 510 bytes of a text setting; empty when it is missing.
CONFIG_API KIVustring Config_GetKivUStrVal(const char* section, const char* key);
CONFIG_API void Config_SetKivUStrVal(const char* section, const char* key, const KIVustring& value);

/// Whether map updates are wanted and the updater is enabled.
CONFIG_API bool Config_IsUpdateMode();
