#include "kivbase/system/time_delta.h"

#include <cstdlib>

#include "kivbase/system/calendar.h"

using namespace kiv::calendar;

namespace {

int64_t TotalSeconds(const CKiv_TimeDelta& delta) {
    return ToSeconds(delta.Days(), delta.Hours(), delta.Minutes(), delta.Seconds());
}

CKiv_TimeDelta DeltaOf(int64_t totalSeconds) {
    const DaysAndTime total(totalSeconds);
    return {static_cast<uint32_t>(total.days), total.hours, total.minutes, total.seconds};
}

}  // namespace

CKiv_TimeDelta::CKiv_TimeDelta(KivULong days, KivULong hours, KivULong minutes, KivULong seconds) {
    Assign(days, hours, minutes, seconds);
}

CKiv_TimeDelta::CKiv_TimeDelta(KivULong days, KIV_UTCTIME time) {
    Assign(days, time.Hour(), time.Minute(), time.Second());
}

void CKiv_TimeDelta::Assign(KivULong days, KivULong hours, KivULong minutes, KivULong seconds) {
    FormatTimeForTimeDelta(days, hours, minutes, seconds);
    m_days = days;
    m_hours = static_cast<uint8_t>(hours);
    m_minutes = static_cast<uint8_t>(minutes);
    m_seconds = static_cast<uint8_t>(seconds);
}

void CKiv_TimeDelta::FormatTimeForTimeDelta(KivULong& days, KivULong& hours, KivULong& minutes,
                                            KivULong& seconds) const {
    const DaysAndTime total(ToSeconds(days, hours, minutes, seconds));
    days = static_cast<KivULong>(total.days);
    hours = total.hours;
    minutes = total.minutes;
    seconds = total.seconds;
}

CKiv_TimeDelta CKiv_TimeDelta::operator+(const CKiv_TimeDelta& other) const {
    return DeltaOf(TotalSeconds(*this) + TotalSeconds(other));
}

CKiv_TimeDelta CKiv_TimeDelta::operator-(const CKiv_TimeDelta& other) const {
    return DeltaOf(std::abs(TotalSeconds(*this) - TotalSeconds(other)));
}
