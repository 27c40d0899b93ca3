/// @file
/// The time between two moments given as bare numbers.
#pragma once

#include "kivbase/core/types.h"

/// The hours from the first moment to the second. Dates are YYYYMMDD, for the years 1980 to 2107 (which may
/// also be counted from 1920); times are HHMMSS, and an odd second is dropped. There is no failure result:
/// a moment that the calendar lacks counts as the start of the year 1601.
KIVBASE_API double GetDeltaTime(int32_t date1, int32_t time1, int32_t date2, int32_t time2);
