#include "kivbase/system/packed_time.h"

#include "kivbase/os/clock.h"
#include "kivbase/system/calendar.h"
#include "kivbase/system/utc_timestamp.h"

using namespace kiv::calendar;

namespace {

int64_t SecondOfDay(int32_t time) {
    return ToSeconds(0, HighDigits(time), MiddlePair(time), LowPair(time));
}

/// Unset when the calendar has no such instant.
KIV_UTCTIMESTAMP StampOfEpochSeconds(int64_t seconds) {
    const auto fields = seconds >= 0 ? kiv::os::CalendarOfEpochSeconds(seconds) : std::nullopt;
    return fields ? KIV_UTCTIMESTAMP(*fields) : KIV_UTCTIMESTAMP();
}

}  // namespace

int32_t TIME_YearOfUTCDate(int32_t date) {
    return FullYearOf(LowPair(date));
}

int32_t TIME_MonthOfUTCDate(int32_t date) {
    return MiddlePair(date);
}

int32_t TIME_DateOfUTCDate(int32_t date) {
    return HighPair(date);
}

void TIME_ConvUTCTimeToHMS(int32_t time, int* hours, int* minutes, int* seconds) {
    *hours = HighDigits(time);
    *minutes = MiddlePair(time);
    *seconds = LowPair(time);
}

void TIME_ConvUTCTimeToSeconds(int32_t time, KivLong* seconds) {
    *seconds = static_cast<KivLong>(SecondOfDay(time));
}

int32_t TIME_UTCTimeToHHMMSS(int64_t seconds) {
    return StampOfEpochSeconds(seconds).Time();
}

int32_t TIME_UTCTimeToDDMMYY(int64_t seconds) {
    return StampOfEpochSeconds(seconds).Date();
}

void TIME_IncrementUTC(KivLong* date, KivLong* time, int32_t years, int32_t months, int32_t days,
                       int32_t hours, int32_t minutes, int32_t seconds) {
    const DaysAndTime moved((time ? SecondOfDay(*time) : 0) + ToSeconds(days, hours, minutes, seconds));
    if (date) {
        *date = PackedDateAfter(int64_t{TIME_YearOfUTCDate(*date)} + years,
                                int64_t{TIME_MonthOfUTCDate(*date)} + months,
                                TIME_DateOfUTCDate(*date) - 1 + moved.days);
    }
    if (time) *time = moved.PackedTime();
}
