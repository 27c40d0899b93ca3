/// @file
/// Dates as the bare number DDMMYY and times as HHMMSS: reading, making and moving them.
#pragma once

#include "kivbase/core/types.h"

/// The year in full, 1981 to 2080.
KIVBASE_API int32_t TIME_YearOfUTCDate(int32_t date);
KIVBASE_API int32_t TIME_MonthOfUTCDate(int32_t date);

/// The day of the month.
KIVBASE_API int32_t TIME_DateOfUTCDate(int32_t date);

/// All pointers must be given.
KIVBASE_API void TIME_ConvUTCTimeToHMS(int32_t time, int* hours, int* minutes, int* seconds);
KIVBASE_API void TIME_ConvUTCTimeToSeconds(int32_t time, KivLong* seconds);

/// The UTC time and date of a count of seconds since 1970; -1 before 1970 and beyond the system's calendar.
KIVBASE_API int32_t TIME_UTCTimeToHHMMSS(int64_t seconds);
KIVBASE_API int32_t TIME_UTCTimeToDDMMYY(int64_t seconds);

/// Adds signed amounts with full carries, so 31 January plus a month is early March. Either of `date` and
/// `time` may be null.
KIVBASE_API void TIME_IncrementUTC(KivLong* date, KivLong* time, int32_t years, int32_t months, int32_t days,
                                   int32_t hours, int32_t minutes, int32_t seconds);
