#include "kivbase/system/utc_date.h"

#include <algorithm>
#include <tuple>

#include "kivbase/system/calendar.h"

using namespace kiv::calendar;

namespace {

constexpr int32_t kLongestMonth = 31;
constexpr int32_t kShortestMonth = 28;
constexpr int32_t kDaysPerWeek = 7;

/// The days from 1981 to 2080, after which the dates repeat.
constexpr int32_t kDaysInRange = 36'525;

/// The days before a year begins, counted from year 1.
int32_t DaysBeforeYear(int32_t year) {
    const int32_t past = year - 1;
    return past * DaysInYear(1) + past / 4 - past / kYearsPerCentury + past / kYearsPerCycle;
}

int32_t DayNumber(const KIV_UTCDATE& date) {
    return DaysBeforeYear(date.FullYear()) + date.DaysSoFarInYear();
}

/// A valid date moved by any number of days, wrapping within the range.
int32_t Moved(const KIV_UTCDATE& date, int64_t days) {
    const int64_t intoRange = DayNumber(date) - DaysBeforeYear(kFirstYear) + days;
    return PackedDateAfter(kFirstYear, 1, FloorMod(intoRange, kDaysInRange));
}

}  // namespace

KIV_UTCDATE::KIV_UTCDATE(uint16_t day, uint16_t month, uint16_t year) {
    const int32_t y = std::min<int32_t>(year, kYearsPerCentury - 1);
    const int32_t m = std::clamp<int32_t>(month, 1, kMonthsPerYear);
    const int32_t d = std::clamp<int32_t>(day, 1, kLongestMonth);
    m_value = Pack(d <= DaysInMonth(m, FullYearOf(y)) ? d : kShortestMonth, m, y);
}

void KIV_UTCDATE::Assign(uint32_t day, uint32_t month, uint32_t year) {
    const uint32_t m = (month - 1) % kMonthsPerYear + 1;
    const uint32_t d = (day - 1) % static_cast<uint32_t>(DaysInMonth(m, year)) + 1;
    m_value = Pack(d, m, year % kYearsPerCentury);
}

bool KIV_UTCDATE::IsValid() const {
    return m_value > 0 && Month() >= 1 && Day() >= 1 && Day() <= DaysInMonth(Month(), FullYear());
}

uint16_t KIV_UTCDATE::Day() const {
    return static_cast<uint16_t>(HighPair(m_value) % (kLongestMonth + 1));
}

uint16_t KIV_UTCDATE::Month() const {
    return static_cast<uint16_t>(MiddlePair(m_value) % (kMonthsPerYear + 1));
}

uint16_t KIV_UTCDATE::Year() const {
    return static_cast<uint16_t>(LowPair(m_value));
}

uint16_t KIV_UTCDATE::FullYear() const {
    return static_cast<uint16_t>(FullYearOf(Year()));
}

/// Zeller's congruence: the year begins in March, so that the leap day is its last.
eDayOfWeek KIV_UTCDATE::DayOfWeek() const {
    const int32_t beforeMarch = (kMonthsPerYear + 2 - Month()) / kMonthsPerYear;
    const int32_t y = FullYear() - beforeMarch;
    const int32_t m = Month() + kMonthsPerYear * beforeMarch - 2;
    const int32_t leapDays = y / 4 - y / kYearsPerCentury + y / kYearsPerCycle;
    return static_cast<eDayOfWeek>((Day() + y + leapDays + kLongestMonth * m / kMonthsPerYear) %
                                   kDaysPerWeek);
}

bool KIV_UTCDATE::Leap() const {
    return IsLeapYear(FullYear());
}

int32_t KIV_UTCDATE::DaysInThisYear() const {
    return DaysInYear(FullYear());
}

int32_t KIV_UTCDATE::DaysSoFarInYear() const {
    const int32_t monthsPast = std::min(Month() - 1, kMonthsPerYear);
    const uint16_t year = FullYear();
    int32_t days = std::max(Day() - 1, 0);
    for (int32_t month = 1; month <= monthsPast; ++month) days += DaysInMonth(month, year);
    return days;
}

int32_t KIV_UTCDATE::DaysToNextYear() const {
    return DaysInThisYear() - DaysSoFarInYear();
}

int32_t KIV_UTCDATE::DaysSince(const KIV_UTCDATE& other) const {
    return DayNumber(*this) - DayNumber(other);
}

void KIV_UTCDATE::AddDays(uint32_t days) {
    if (IsValid()) m_value = Moved(*this, days);
}

void KIV_UTCDATE::SubtractDays(uint32_t days) {
    if (IsValid()) m_value = Moved(*this, -int64_t{days});
}

bool KIV_UTCDATE::operator>(const KIV_UTCDATE& other) const {
    return std::tuple(FullYear(), Month(), Day()) > std::tuple(other.FullYear(), other.Month(), other.Day());
}
