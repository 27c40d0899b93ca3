/// @file
/// The clocks, the calendar and the time zone. File times are 100-ns intervals since 1601.
#pragma once

#include <optional>

#include "kivbase/core/time_records.h"

namespace kiv::os {

/// Milliseconds since the system started, wrapping at 32 bits. The seam moves it.
uint32_t TickCount();

/// The current UTC file time. The seam moves it.
uint64_t WallClock();

/// Nothing for a file time of 2^63 or more.
std::optional<KIV_SYSTEMTIME> ToCalendar(uint64_t fileTime);

/// The same for a count of seconds since 1970; nothing when no file time can hold it.
inline std::optional<KIV_SYSTEMTIME> CalendarOfEpochSeconds(int64_t seconds) {
    constexpr int64_t kLastSecond = INT64_MAX / kIntervalsPerSecond - kSecondsFrom1601To1970;
    if (seconds < -kSecondsFrom1601To1970 || seconds > kLastSecond) return std::nullopt;
    return ToCalendar(IntervalsOfEpochSeconds(seconds));
}

/// Nothing when a field is out of range or the year is before 1601. The weekday is not read.
std::optional<uint64_t> FromCalendar(const KIV_SYSTEMTIME& fields);

/// Both apply the bias that is in force now, whatever the date.
std::optional<uint64_t> UtcToLocal(uint64_t fileTime);
std::optional<uint64_t> LocalToUtc(uint64_t fileTime);

/// Answers one of the `kKivZone...` values.
uint32_t ReadTimeZone(KIV_TIME_ZONE_INFORMATION& zone);

/// These change the whole machine, and fail without the right to do so.
bool SetUtcClock(const KIV_SYSTEMTIME& utc);
bool SetLocalClock(const KIV_SYSTEMTIME& local);
bool SetTimeZone(const KIV_TIME_ZONE_INFORMATION& zone);

}  // namespace kiv::os
