/// @file
/// The times of a file.
#pragma once

#include "kivbase/core/time_records.h"

class CKivFileHandleBase;
class KIVustring;
class KIVwstring;

/// When a file or folder was created, last read and last written, in whole seconds; null outputs are skipped.
/// Answers 1, or 0 with nothing written. A bare UTF-16 path must take less than 260 bytes in UTF-8.
KIVBASE_API int TIME_GetFileTime(const char* path, KIV_FILETIME* created, KIV_FILETIME* accessed,
                                 KIV_FILETIME* written);
KIVBASE_API int TIME_GetFileTime(const KivWChar* path, KIV_FILETIME* created, KIV_FILETIME* accessed,
                                 KIV_FILETIME* written);
KIVBASE_API int TIME_GetFileTime(const KIVustring& path, KIV_FILETIME* created, KIV_FILETIME* accessed,
                                 KIV_FILETIME* written);
KIVBASE_API int TIME_GetFileTime(const KIVwstring& path, KIV_FILETIME* created, KIV_FILETIME* accessed,
                                 KIV_FILETIME* written);

/// Changes nothing on this platform, and answers 0.
KIVBASE_API int TIME_SetFileTime(CKivFileHandleBase* file, const KIV_FILETIME* created,
                                 const KIV_FILETIME* accessed, const KIV_FILETIME* written);
