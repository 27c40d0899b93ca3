#include "kivbase/system/clock.h"

#include "kivbase/os/clock.h"
#include "kivbase/system/time_conversions.h"
#include "kivbase/system/utc_timestamp.h"
#include "kivbase/system/zone_bias.h"

using namespace kiv;

uint32_t TIME_GetTickCount() {
    return os::TickCount();
}

int32_t TIME_GetEpochTimeStamp() {
    return static_cast<int32_t>(os::WallClock() / kIntervalsPerSecond - kSecondsFrom1601To1970);
}

void TIME_GetSystemTime(KIV_SYSTEMTIME* utc) {
    const KIV_FILETIME now = ToFileTime(os::WallClock());
    TIME_FileTimeToSystemTime(&now, utc);
}

void TIME_GetLocalTime(KIV_SYSTEMTIME* local) {
    const KIV_FILETIME now = ToFileTime(os::WallClock());
    TIME_FileTimeToLocalTime(&now, local);
}

void TIME_GetCurrentFileTime(KIV_FILETIME& now) {
    const uint64_t intervals = os::WallClock();
    now = ToFileTime(intervals - intervals % kIntervalsPerMillisecond);
}

bool TIME_GetCurrentUTCDateTime(KIV_UTCTIMESTAMP* now) {
    if (!now) return false;
    KIV_SYSTEMTIME fields{};
    TIME_GetSystemTime(&fields);
    *now = KIV_UTCTIMESTAMP(fields);
    return true;
}

void TIME_CurrentTimeToUTC(KivLong* date, KivLong* time) {
    KIV_UTCTIMESTAMP now;
    TIME_GetCurrentUTCDateTime(&now);
    *date = now.Date();
    *time = now.Time();
}

void TIME_EncodeUTCDate(KivLong* date, KivLong* time) {
    TIME_CurrentTimeToUTC(date, time);
}

int TIME_SetSystemTime(const KIV_SYSTEMTIME* utc) {
    return utc && os::SetUtcClock(*utc);
}

int TIME_SetLocalTime(const KIV_SYSTEMTIME* local) {
    return local && os::SetLocalClock(*local);
}

uint32_t TIME_GetTimeZoneInformation(KIV_TIME_ZONE_INFORMATION* zone) {
    KIV_TIME_ZONE_INFORMATION read;
    const uint32_t inForce = os::ReadTimeZone(read);
    if (zone && inForce != kKivZoneUnknown) *zone = read;
    return inForce;
}

int TIME_SetTimeZoneInformation(const KIV_TIME_ZONE_INFORMATION* zone) {
    return zone && os::SetTimeZone(*zone);
}

bool TIME_IsClockSetForAutoDST() {
    return false;
}

int TIME_KIVSystemTimeToKIVLocalTime(const KIV_SYSTEMTIME* utc, KIV_SYSTEMTIME* local) {
    KIV_TIME_ZONE_INFORMATION zone;
    const uint32_t inForce = os::ReadTimeZone(zone);
    if (!utc || !local || inForce == kKivZoneUnknown) return 0;
    const auto converted = InZone(*utc, zone, inForce);
    *local = converted.value_or(*utc);
    return converted.has_value();
}
