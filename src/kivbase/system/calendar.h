/// @file
/// What the packed dates and times share: their digit pairs, the units of time and the months.
#pragma once

#include <array>
#include <cstdint>

namespace kiv::calendar {

inline constexpr int32_t kSecondsPerMinute = 60;
inline constexpr int32_t kMinutesPerHour = 60;
inline constexpr int32_t kHoursPerDay = 24;
inline constexpr int32_t kSecondsPerHour = kSecondsPerMinute * kMinutesPerHour;
inline constexpr int32_t kSecondsPerDay = kSecondsPerHour * kHoursPerDay;
inline constexpr int32_t kMonthsPerYear = 12;
inline constexpr int32_t kYearsPerCentury = 100;
inline constexpr int32_t kYearsPerCycle = 400;

/// The first of the hundred years that two digits stand for.
inline constexpr int32_t kFirstYear = 1981;

/// A packed value is three pairs of decimal digits: day, month, year or hour, minute, second.
inline constexpr int32_t kPair = 100;

/// Fields that are too large run into their neighbours, and the sum wraps at 32 bits.
constexpr int32_t Pack(uint32_t high, uint32_t middle, uint32_t low) {
    return static_cast<int32_t>((high * kPair + middle) * kPair + low);
}

/// Everything above the two lower pairs.
constexpr int32_t HighDigits(int32_t packed) {
    return packed / (kPair * kPair);
}

constexpr int32_t HighPair(int32_t packed) {
    return HighDigits(packed) % kPair;
}

constexpr int32_t MiddlePair(int32_t packed) {
    return packed / kPair % kPair;
}

constexpr int32_t LowPair(int32_t packed) {
    return packed % kPair;
}

constexpr int32_t FullYearOf(int32_t twoDigits) {
    constexpr int32_t kFirstCentury = kFirstYear - kFirstYear % kYearsPerCentury;
    const int32_t year = kFirstCentury + twoDigits;
    return year < kFirstYear ? year + kYearsPerCentury : year;
}

constexpr bool IsLeapYear(uint32_t year) {
    return year % 4 == 0 && (year % kYearsPerCentury != 0 || year % kYearsPerCycle == 0);
}

constexpr int32_t DaysInYear(uint32_t year) {
    constexpr int32_t kCommonYear = 365;
    return kCommonYear + (IsLeapYear(year) ? 1 : 0);
}

/// `month` is 1 to 12.
constexpr int32_t DaysInMonth(uint32_t month, uint32_t year) {
    constexpr std::array<int32_t, kMonthsPerYear> kLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    constexpr uint32_t kFebruary = 2;
    return kLengths[month - 1] + (month == kFebruary && IsLeapYear(year) ? 1 : 0);
}

constexpr int64_t ToSeconds(int64_t days, int64_t hours, int64_t minutes, int64_t seconds) {
    return days * kSecondsPerDay + hours * kSecondsPerHour + minutes * kSecondsPerMinute + seconds;
}

/// The remainder that is never negative, and the quotient that goes with it.
constexpr int64_t FloorMod(int64_t value, int64_t divisor) {
    return (value % divisor + divisor) % divisor;
}

constexpr int64_t FloorDiv(int64_t value, int64_t divisor) {
    return (value - FloorMod(value, divisor)) / divisor;
}

/// A count of seconds as whole days, which may be negative, and a time of day.
struct DaysAndTime {
    constexpr explicit DaysAndTime(int64_t total)
        : days(FloorDiv(total, kSecondsPerDay)),
          hours(static_cast<uint8_t>(FloorMod(total, kSecondsPerDay) / kSecondsPerHour)),
          minutes(static_cast<uint8_t>(FloorMod(total, kSecondsPerHour) / kSecondsPerMinute)),
          seconds(static_cast<uint8_t>(FloorMod(total, kSecondsPerMinute))) {}

    constexpr int32_t PackedTime() const { return Pack(hours, minutes, seconds); }

    int64_t days;
    uint8_t hours;
    uint8_t minutes;
    uint8_t seconds;
};

/// The packed date that lies `days` after the first of a month. The month and the days may have any value:
/// both carry into the year.
int32_t PackedDateAfter(int64_t year, int64_t month, int64_t days);

}  // namespace kiv::calendar
