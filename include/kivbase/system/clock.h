/// @file
/// The clocks and the time zone. None of these keeps state or sets the library up.
#pragma once

#include "kivbase/core/time_records.h"

class KIV_UTCTIMESTAMP;

/// Milliseconds since the system started. It wraps every 49.7 days, so compare differences only.
KIVBASE_API uint32_t TIME_GetTickCount();

/// Whole seconds since 1970 UTC, in 32 bits.
KIVBASE_API int32_t TIME_GetEpochTimeStamp();

/// The current UTC or local time. A null pointer is ignored.
KIVBASE_API void TIME_GetSystemTime(KIV_SYSTEMTIME* utc);
KIVBASE_API void TIME_GetLocalTime(KIV_SYSTEMTIME* local);

/// The current UTC time, to the millisecond.
KIVBASE_API void TIME_GetCurrentFileTime(KIV_FILETIME& now);

/// False for a null pointer.
KIVBASE_API bool TIME_GetCurrentUTCDateTime(KIV_UTCTIMESTAMP* now);

/// Two names for the current UTC date as DDMMYY and time as HHMMSS. Both pointers must be given.
KIVBASE_API void TIME_CurrentTimeToUTC(KivLong* date, KivLong* time);
KIVBASE_API void TIME_EncodeUTCDate(KivLong* date, KivLong* time);

/// Set the machine's clock; non-zero on success.
KIVBASE_API int TIME_SetSystemTime(const KIV_SYSTEMTIME* utc);
KIVBASE_API int TIME_SetLocalTime(const KIV_SYSTEMTIME* local);

/// Answers a `kKivZone...` value. The record, if given, is filled unless that is `kKivZoneUnknown`.
KIVBASE_API uint32_t TIME_GetTimeZoneInformation(KIV_TIME_ZONE_INFORMATION* zone);

/// Sets the machine's time zone; non-zero on success.
KIVBASE_API int TIME_SetTimeZoneInformation(const KIV_TIME_ZONE_INFORMATION* zone);

/// Always false on this platform.
KIVBASE_API bool TIME_IsClockSetForAutoDST();

/// Applies the bias that is in force now, whatever the date of `utc`. Answers 0 when the zone is unknown
/// (nothing is written) or `utc` cannot be converted (`local` is then a copy of it), otherwise 1.
KIVBASE_API int TIME_KIVSystemTimeToKIVLocalTime(const KIV_SYSTEMTIME* utc, KIV_SYSTEMTIME* local);
