/// @file
/// Copying, converting, comparing and moving the time records. None of these keeps state.
#pragma once

#include "kivbase/core/time_records.h"

// The system's own records, which a Windows host knows as FILETIME, SYSTEMTIME and TIME_ZONE_INFORMATION.
struct _FILETIME;               // NOLINT(bugprone-reserved-identifier)
struct _SYSTEMTIME;             // NOLINT(bugprone-reserved-identifier)
struct _TIME_ZONE_INFORMATION;  // NOLINT(bugprone-reserved-identifier)

/// Copies between a mirror and the system's record. Nothing happens when either pointer is null.
KIVBASE_API void TIME_KIVFileTimeToFileTime(const KIV_FILETIME* from, _FILETIME* to);
KIVBASE_API void TIME_FileTimeToKIVFileTime(const _FILETIME* from, KIV_FILETIME* to);
KIVBASE_API void TIME_KIVSystemTimeToSystemTime(const KIV_SYSTEMTIME* from, _SYSTEMTIME* to);
KIVBASE_API void TIME_SystemTimeToKIVSystemTime(const _SYSTEMTIME* from, KIV_SYSTEMTIME* to);
KIVBASE_API void TIME_KIVTimeZoneInfoToTimeZoneInfo(const KIV_TIME_ZONE_INFORMATION* from,
                                                    _TIME_ZONE_INFORMATION* to);
KIVBASE_API void TIME_TimeZoneInfoToKIVTimeZoneInfo(const _TIME_ZONE_INFORMATION* from,
                                                    KIV_TIME_ZONE_INFORMATION* to);

/// The file time of a count of seconds since 1970. A null output is ignored.
KIVBASE_API void TIME_FileTimeToKIVFileTime(const int64_t& seconds, KIV_FILETIME* to);

/// Conversions. The input must be given; the output, if given, is written only on success, which is a
/// non-zero result. Local time is by the bias in force now, whatever the date.
KIVBASE_API int TIME_FileTimeToLocalFileTime(const KIV_FILETIME* utc, KIV_FILETIME* local);
KIVBASE_API int TIME_LocalFileTimeToFileTime(const KIV_FILETIME* local, KIV_FILETIME* utc);
KIVBASE_API int TIME_FileTimeToSystemTime(const KIV_FILETIME* time, KIV_SYSTEMTIME* fields);
KIVBASE_API int TIME_FileTimeToLocalTime(const KIV_FILETIME* utc, KIV_SYSTEMTIME* local);
KIVBASE_API int TIME_SystemTimeToFileTime(const KIV_SYSTEMTIME* fields, KIV_FILETIME* time);

/// -1, 0 or 1 as `a` is earlier, equal or later.
KIVBASE_API int32_t TIME_CompareFileTime(const KIV_FILETIME* a, const KIV_FILETIME* b);
KIVBASE_API int TIME_KIV_FILETIME_Compare(const KIV_FILETIME& a, const KIV_FILETIME& b);
KIVBASE_API bool operator<(const KIV_FILETIME& a, const KIV_FILETIME& b);

/// Leaves the record as it is when it is null or cannot be converted.
KIVBASE_API void TIME_AddTime(KIV_SYSTEMTIME* fields, int32_t hours, int32_t minutes);

KIVBASE_API void TIME_AddDaysToDate(const KIV_FILETIME& from, int32_t days, KIV_FILETIME& to);

/// Any other value asks for 100-nanosecond intervals.
enum ETimeDiffReturnType : int32_t {
    ETimeDiffDays,
    ETimeDiffHours,
    ETimeDiffMinutes,
    ETimeDiffSeconds,
    ETimeDiffMilliseconds,
    ETimeDiffIntervals,
};

/// `b` - `a`, truncated toward zero; 0 when that does not fit in 32 bits.
KIVBASE_API int32_t TIME_GetDateDiff(const KIV_FILETIME& a, const KIV_FILETIME& b, ETimeDiffReturnType unit);
