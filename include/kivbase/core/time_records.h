/// @file
/// Field-for-field mirrors of the system's time records, so that callers need no system header.
#pragma once

#include "kivbase/core/types.h"

/// A count of 100-nanosecond intervals since 1 January 1601.
struct KIV_FILETIME {
    uint32_t dwLowDateTime;
    uint32_t dwHighDateTime;
};

/// An instant in calendar fields.
struct KIV_SYSTEMTIME {
    uint16_t wYear;       ///< In full, such as 2011.
    uint16_t wMonth;      ///< From 1.
    uint16_t wDayOfWeek;  ///< 0 is Sunday.
    uint16_t wDay;        ///< From 1.
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
};

/// A time zone. Biases are minutes: UTC = local time + `Bias` + the bias of the season in force.
struct KIV_TIME_ZONE_INFORMATION {
    static constexpr size_t kNameUnits = 32;

    int32_t Bias;
    KivWChar StandardName[kNameUnits];
    KIV_SYSTEMTIME StandardDate;
    int32_t StandardBias;
    KivWChar DaylightName[kNameUnits];
    KIV_SYSTEMTIME DaylightDate;
    int32_t DaylightBias;
};

static_assert(sizeof(KIV_FILETIME) == 8 && sizeof(KIV_SYSTEMTIME) == 16);
static_assert(sizeof(KIV_TIME_ZONE_INFORMATION) == 172);

/// Which of a time zone's rules is in force now.
inline constexpr uint32_t kKivZoneWithoutDaylight = 0;
inline constexpr uint32_t kKivZoneStandardTime = 1;
inline constexpr uint32_t kKivZoneDaylightTime = 2;
inline constexpr uint32_t kKivZoneUnknown = 0xFFFFFFFF;

namespace kiv {

inline constexpr int64_t kIntervalsPerMillisecond = 10'000;
inline constexpr int64_t kIntervalsPerSecond = 10'000'000;
inline constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;

constexpr uint64_t ToIntervals(const KIV_FILETIME& time) {
    return uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
}

constexpr KIV_FILETIME ToFileTime(uint64_t intervals) {
    return {static_cast<uint32_t>(intervals), static_cast<uint32_t>(intervals >> 32)};
}

/// The file time, in intervals, of a count of seconds since 1970.
constexpr uint64_t IntervalsOfEpochSeconds(int64_t seconds) {
    return (static_cast<uint64_t>(seconds) + kSecondsFrom1601To1970) * kIntervalsPerSecond;
}

}  // namespace kiv
