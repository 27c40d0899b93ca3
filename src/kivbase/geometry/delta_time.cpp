// A moment passes through the two 16-bit words of a DOS date and time. A field that is too large runs into
// its neighbour, and the year wraps every 128 years, which is what lets four-digit years work.

#include "kivbase/geometry/delta_time.h"

#include <chrono>

#include "kivbase/core/time_records.h"
#include "kivbase/system/calendar.h"

using namespace kiv::calendar;

namespace {

constexpr int32_t kDosFirstYear = 1980;
constexpr int32_t kYearsBeforeDos = 60;

// What one of each field adds to its word.
constexpr int32_t kYearStep = 512;
constexpr int32_t kMonthStep = 32;
constexpr int32_t kHourStep = 2048;
constexpr int32_t kMinuteStep = 32;
constexpr int32_t kSecondsPerStep = 2;

uint16_t DosDate(int32_t date) {
    return static_cast<uint16_t>((HighDigits(date) - kYearsBeforeDos) * kYearStep +
                                 MiddlePair(date) * kMonthStep + LowPair(date));
}

uint16_t DosTime(int32_t time) {
    return static_cast<uint16_t>(HighDigits(time) * kHourStep + MiddlePair(time) * kMinuteStep +
                                 LowPair(time) / kSecondsPerStep);
}

/// The file time of a DOS date and time; 0 when they name no moment.
int64_t Intervals(uint16_t date, uint16_t time) {
    const auto day = std::chrono::year(kDosFirstYear + date / kYearStep) / (date % kYearStep / kMonthStep) /
                     (date % kMonthStep);
    const int32_t hours = time / kHourStep;
    const int32_t minutes = time % kHourStep / kMinuteStep;
    const int32_t seconds = time % kMinuteStep * kSecondsPerStep;
    if (!day.ok() || hours >= kHoursPerDay || minutes >= kMinutesPerHour || seconds >= kSecondsPerMinute)
        return 0;

    const int64_t days = std::chrono::sys_days(day).time_since_epoch().count();
    return static_cast<int64_t>(kiv::IntervalsOfEpochSeconds(ToSeconds(days, hours, minutes, seconds)));
}

}  // namespace

double GetDeltaTime(int32_t date1, int32_t time1, int32_t date2, int32_t time2) {
    const int64_t apart =
        Intervals(DosDate(date2), DosTime(time2)) - Intervals(DosDate(date1), DosTime(time1));
    return static_cast<double>(apart) / kiv::kIntervalsPerSecond / kSecondsPerMinute / kMinutesPerHour;
}
