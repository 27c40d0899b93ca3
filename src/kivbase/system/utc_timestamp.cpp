#include "kivbase/system/utc_timestamp.h"

#include <cstdlib>

#include "kivbase/system/calendar.h"
#include "kivbase/text/wstring.h"

using namespace kiv::calendar;

KIV_UTCTIMESTAMP::KIV_UTCTIMESTAMP(const KIV_SYSTEMTIME& fields) {
    m_date.Assign(fields.wDay, fields.wMonth, fields.wYear);
    m_time.Assign(fields.wHour, fields.wMinute, fields.wSecond);
}

KIV_SYSTEMTIME KIV_UTCTIMESTAMP::GetKIVSystemTime() const {
    KIV_SYSTEMTIME fields{};
    fields.wYear = m_date.FullYear();
    fields.wMonth = static_cast<uint16_t>(MiddlePair(m_date));
    fields.wDay = static_cast<uint16_t>(HighDigits(m_date));
    fields.wHour = static_cast<uint16_t>(HighDigits(m_time));
    fields.wMinute = static_cast<uint16_t>(MiddlePair(m_time));
    fields.wSecond = static_cast<uint16_t>(LowPair(m_time));
    return fields;
}

int32_t KIV_UTCTIMESTAMP::SecondsSince(const KIV_UTCTIMESTAMP& other) const {
    constexpr int32_t kMostDays = 24'854;  // The most that fit in 31 bits with a day's seconds to spare.
    const int32_t days = m_date.DaysSince(other.m_date);
    if (std::abs(days) > kMostDays) return days > 0 ? INT32_MAX : -INT32_MAX;
    return static_cast<int32_t>(ToSeconds(days, 0, 0, m_time.SecondsSince(other.m_time)));
}

// No two dates lie so far apart that their minutes overflow.
int32_t KIV_UTCTIMESTAMP::MinutesSince(const KIV_UTCTIMESTAMP& other) const {
    return m_date.DaysSince(other.m_date) * kHoursPerDay * kMinutesPerHour +
           m_time.MinutesSince(other.m_time);
}

int32_t KIV_UTCTIMESTAMP::HoursSince(const KIV_UTCTIMESTAMP& other) const {
    return m_date.DaysSince(other.m_date) * kHoursPerDay + m_time.HoursSince(other.m_time);
}

int32_t KIV_UTCTIMESTAMP::DaysSince(const KIV_UTCTIMESTAMP& other) const {
    return m_date.DaysSince(other.m_date);
}

void KIV_UTCTIMESTAMP::Add(uint32_t days, uint32_t hours, uint32_t minutes, uint32_t seconds) {
    KIV_UTCTIME amount;
    const uint32_t wholeDays = amount.Assign(hours, minutes, seconds);
    const bool passedMidnight = m_time.Add(amount);
    m_date.AddDays(days + wholeDays + (passedMidnight ? 1 : 0));
}

void KIV_UTCTIMESTAMP::Subtract(uint32_t days, uint32_t hours, uint32_t minutes, uint32_t seconds) {
    m_date.SubtractDays(days + m_time.Subtract(hours, minutes, seconds));
}

KIV_UTCTIMESTAMP KIV_UTCTIMESTAMP::operator+(const CKiv_TimeDelta& delta) const {
    KIV_UTCTIMESTAMP later = *this;
    later.Add(delta.Days(), delta.Hours(), delta.Minutes(), delta.Seconds());
    return later;
}

CKiv_TimeDelta KIV_UTCTIMESTAMP::operator-(const KIV_UTCTIMESTAMP& other) const {
    const DaysAndTime apart(std::abs(ToSeconds(DaysSince(other), 0, 0, m_time.SecondsSince(other.m_time))));
    return {static_cast<uint32_t>(apart.days), apart.hours, apart.minutes, apart.seconds};
}

bool KIV_UTCTIMESTAMP::operator>(const KIV_UTCTIMESTAMP& other) const {
    if (m_date > other.m_date) return true;
    return !(other.m_date > m_date) && m_time > other.m_time;
}

void KIV_UTCTIMESTAMP::GetLocalTime(int32_t, int32_t longitude) {
    // Zones are 15 degrees wide and centred on their meridians; a border belongs to the zone nearer to 0.
    constexpr int64_t kZoneWidth = 15'000'000;
    const auto zones =
        static_cast<uint32_t>((std::abs(int64_t{longitude}) + kZoneWidth / 2 - 1) / kZoneWidth);
    if (zones == 0) return;
    if (longitude > 0) {
        Add(0, zones, 0, 0);
    } else {
        Subtract(0, zones, 0, 0);
    }
}

KIVwstring KIV_UTCTIMESTAMP::GetZoneName(char*, int32_t) const {
    return {};
}

KIV_UTCTIMESTAMP UTC_MIN() {
    return {Pack(1, 1, kFirstYear % kYearsPerCentury), 0};
}

KIV_UTCTIMESTAMP UTC_MAX() {
    KIV_UTCTIMESTAMP last = UTC_MIN();
    last.Subtract(0, 0, 0, 1);  // The range wraps.
    return last;
}
