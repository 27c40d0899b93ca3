/// @file
/// Where things are: the folders of the modules, of the logs and of the product's data.
///
/// Texts are UTF-8, written into `size` bytes and always terminated; a size below 1 writes nothing. Only
/// `GetStoragePath` sets the library up or uses the shared heap.
#pragma once

#include "kivbase/core/native_handles.h"
#include "kivbase/core/types.h"

/// The folder of a module's file, ending in its separator; a null module is the executable. The empty text
/// when the path cannot be read or the folder does not fit.
KIVBASE_API void GetRuntimeDirectory(KivModuleHandle module, char* out, int32_t size);

/// The executable's folder.
KIVBASE_API void GetThisDirectory(char* out, int32_t size);

/// The executable's folder, or "\" in place of the empty text: where a log goes whose folder fits in `size`.
/// The file loggers take the executable's folder whole, however long.
KIVBASE_API void GetLoggingDirectory(char* out, int32_t size);

/// The name of the product's data folder, cut to fit and padded with zeros.
KIVBASE_API void GetDataRootDirectory(char* out, int32_t size);

/// The first folder in the root of the current drive (a storage card) that holds the data folder, as "\"
/// and its name. False when there is none or the name does not fit.
KIVBASE_API bool GetStoragePath(char* out, int32_t size);

/// Cuts a path after the last separator at or before index `length`; without one the path becomes empty.
KIVBASE_API void TruncatePathToLastSlash(KivWChar* path, int length);
