/// @file
/// How a time zone's record turns UTC into local time.
#pragma once

#include <optional>

#include "kivbase/system/calendar.h"
#include "kivbase/system/time_conversions.h"

namespace kiv {

/// `fields` moved by `seconds`; nothing when either end lies outside the system's calendar.
inline std::optional<KIV_SYSTEMTIME> MovedBySeconds(KIV_SYSTEMTIME fields, int64_t seconds) {
    KIV_FILETIME time;
    if (!TIME_SystemTimeToFileTime(&fields, &time)) return std::nullopt;
    time = ToFileTime(ToIntervals(time) + static_cast<uint64_t>(seconds) * kIntervalsPerSecond);
    if (!TIME_FileTimeToSystemTime(&time, &fields)) return std::nullopt;
    return fields;
}

/// `inForce` is a `kKivZone...` value.
inline std::optional<KIV_SYSTEMTIME> InZone(const KIV_SYSTEMTIME& utc, const KIV_TIME_ZONE_INFORMATION& zone,
                                            uint32_t inForce) {
    const int64_t bias = int64_t{zone.Bias} + (inForce == kKivZoneDaylightTime ? zone.DaylightBias : 0);
    return bias == 0 ? utc : MovedBySeconds(utc, -bias * calendar::kSecondsPerMinute);
}

}  // namespace kiv
