/// @file
/// Small helpers for the texts of paths, names and sizes. A null text is ignored.
#pragma once

#include "kivbase/text/ustring.h"

/// Unless the path ends in a separator, drops its trailing spaces and appends a backslash, if the buffer of
/// `size` bytes has room. A negative size promises that it has.
KIVBASE_API void FileAppendSlash(char* path, int size);

/// Makes a safe stem for a file name of the first `maxChars` bytes: drops each of ' \ / : * ? " < > | & . -
/// and turns spaces into underscores.
KIVBASE_API void FileNameCleanup(char* name, uint32_t maxChars);

/// Removes white space from both ends and answers the new length. After teardown it only answers 0.
KIVBASE_API uint32_t FileStripName(char* text);

/// As "1.5 KB", with "MB" above 1 MiB and "GB" above 1 GiB. Empty for 0.
KIVBASE_API KIVustring GetFileSizeStr(uint32_t bytes);
