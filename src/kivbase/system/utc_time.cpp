#include "kivbase/system/utc_time.h"

#include <algorithm>
#include <tuple>

#include "kivbase/system/calendar.h"

using namespace kiv::calendar;

namespace {

constexpr int32_t kHighestValid = 595'923;

int64_t SecondOfDay(const KIV_UTCTIME& time) {
    return ToSeconds(0, time.Hour(), time.Minute(), time.Second());
}

}  // namespace

KIV_UTCTIME::KIV_UTCTIME(uint16_t hour, uint16_t minute, uint16_t second)
    : m_value(Pack(std::min<int32_t>(hour, kHoursPerDay - 1), std::min<int32_t>(minute, kMinutesPerHour - 1),
                   std::min<int32_t>(second, kSecondsPerMinute - 1))) {}

uint32_t KIV_UTCTIME::Assign(uint32_t hours, uint32_t minutes, uint32_t seconds) {
    const DaysAndTime total(ToSeconds(0, hours, minutes, seconds));
    m_value = total.PackedTime();
    return static_cast<uint32_t>(total.days);
}

bool KIV_UTCTIME::IsValid() const {
    return m_value != kUnset && m_value <= kHighestValid;
}

uint16_t KIV_UTCTIME::Hour() const {
    return static_cast<uint16_t>(HighPair(m_value) % kHoursPerDay);
}

uint16_t KIV_UTCTIME::Minute() const {
    return static_cast<uint16_t>(MiddlePair(m_value) % kMinutesPerHour);
}

uint16_t KIV_UTCTIME::Second() const {
    return static_cast<uint16_t>(LowPair(m_value) % kSecondsPerMinute);
}

bool KIV_UTCTIME::operator>(const KIV_UTCTIME& other) const {
    return std::tuple(Hour(), Minute(), Second()) > std::tuple(other.Hour(), other.Minute(), other.Second());
}

int32_t KIV_UTCTIME::SecondsSince(const KIV_UTCTIME& other) const {
    return static_cast<int32_t>(SecondOfDay(*this) - SecondOfDay(other));
}

int32_t KIV_UTCTIME::MinutesSince(const KIV_UTCTIME& other) const {
    return SecondsSince(other) / kSecondsPerMinute;
}

int32_t KIV_UTCTIME::HoursSince(const KIV_UTCTIME& other) const {
    return SecondsSince(other) / kSecondsPerHour;
}

int32_t KIV_UTCTIME::DaysSince(const KIV_UTCTIME& other) const {
    return SecondsSince(other) / kSecondsPerDay;
}

bool KIV_UTCTIME::Add(const KIV_UTCTIME& other) {
    const DaysAndTime sum(SecondOfDay(*this) + SecondOfDay(other));
    m_value = sum.PackedTime();
    return sum.days > 0;
}

uint32_t KIV_UTCTIME::Subtract(uint32_t hours, uint32_t minutes, uint32_t seconds) {
    const DaysAndTime rest(SecondOfDay(*this) - ToSeconds(0, hours, minutes, seconds));
    m_value = rest.PackedTime();
    return static_cast<uint32_t>(std::max<int64_t>(-rest.days, 0));
}
