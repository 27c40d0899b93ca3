/// @file
/// Text files in more than one encoding: byte-order marks, lines, and conversion to UTF-16.
#pragma once

#include "kivbase/files/file_handle.h"

enum eFileType : int32_t {
    kFileTypeNone = 0,   ///< There was no handle.
    kFileTypePlain = 1,  ///< No mark.
    kFileTypeUTF8 = 2,   ///< EF BB BF
    kFileTypeUTF16 = 3,  ///< FF FE
};

/// These look for a mark at the start of the file. They leave the handle after it, or else at the start.
KIVBASE_API bool StripUTF8Start(CKivFileHandleBase* handle);
KIVBASE_API bool StripUTF16Start(CKivFileHandleBase* handle);
KIVBASE_API eFileType StripFileStart(CKivFileHandleBase* handle);

/// Reads the next line as terminated UTF-8. False at the end of the file, and for a UTF-16 line that does not
/// fit or convert, of which the buffer then holds the beginning.
KIVBASE_API bool ReadStringFromFile(CKivFileHandleBase* handle, eFileType type, char* buffer, uint32_t size);

/// Writes `to` as the marked UTF-16 form of the ASCII or Latin-1 file `from`. False, touching nothing, when
/// `from` has fewer than two bytes, is UTF-16 already or is the same file as `to`. False, leaving a partial
/// `to`, on an error, a zero byte or a multi-byte UTF-8 character.
KIVBASE_API bool FileANSI2UniCode(const char* from, const char* to);
