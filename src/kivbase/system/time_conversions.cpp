#include "kivbase/system/time_conversions.h"

#include <cstring>
#include <utility>

#include "kivbase/os/clock.h"
#include "kivbase/system/calendar.h"
#include "kivbase/system/zone_bias.h"

using namespace kiv;

namespace {

template <class Mirror>
void CopyRecord(const void* from, void* to) {
    if (from && to) std::memmove(to, from, sizeof(Mirror));
}

int Deliver(std::optional<uint64_t> intervals, KIV_FILETIME* out) {
    if (intervals && out) *out = ToFileTime(*intervals);
    return intervals.has_value();
}

int64_t IntervalsPer(ETimeDiffReturnType unit) {
    switch (unit) {
        case ETimeDiffDays: return kIntervalsPerSecond * calendar::kSecondsPerDay;
        case ETimeDiffHours: return kIntervalsPerSecond * calendar::kSecondsPerHour;
        case ETimeDiffMinutes: return kIntervalsPerSecond * calendar::kSecondsPerMinute;
        case ETimeDiffSeconds: return kIntervalsPerSecond;
        case ETimeDiffMilliseconds: return kIntervalsPerMillisecond;
        default: return 1;
    }
}

}  // namespace

void TIME_KIVFileTimeToFileTime(const KIV_FILETIME* from, _FILETIME* to) {
    CopyRecord<KIV_FILETIME>(from, to);
}

void TIME_FileTimeToKIVFileTime(const _FILETIME* from, KIV_FILETIME* to) {
    CopyRecord<KIV_FILETIME>(from, to);
}

void TIME_KIVSystemTimeToSystemTime(const KIV_SYSTEMTIME* from, _SYSTEMTIME* to) {
    CopyRecord<KIV_SYSTEMTIME>(from, to);
}

void TIME_SystemTimeToKIVSystemTime(const _SYSTEMTIME* from, KIV_SYSTEMTIME* to) {
    CopyRecord<KIV_SYSTEMTIME>(from, to);
}

void TIME_KIVTimeZoneInfoToTimeZoneInfo(const KIV_TIME_ZONE_INFORMATION* from, _TIME_ZONE_INFORMATION* to) {
    CopyRecord<KIV_TIME_ZONE_INFORMATION>(from, to);
}

void TIME_TimeZoneInfoToKIVTimeZoneInfo(const _TIME_ZONE_INFORMATION* from, KIV_TIME_ZONE_INFORMATION* to) {
    CopyRecord<KIV_TIME_ZONE_INFORMATION>(from, to);
}

void TIME_FileTimeToKIVFileTime(const int64_t& seconds, KIV_FILETIME* to) {
    Deliver(IntervalsOfEpochSeconds(seconds), to);
}

int TIME_FileTimeToLocalFileTime(const KIV_FILETIME* utc, KIV_FILETIME* local) {
    return Deliver(os::UtcToLocal(ToIntervals(*utc)), local);
}

int TIME_LocalFileTimeToFileTime(const KIV_FILETIME* local, KIV_FILETIME* utc) {
    return Deliver(os::LocalToUtc(ToIntervals(*local)), utc);
}

int TIME_FileTimeToSystemTime(const KIV_FILETIME* time, KIV_SYSTEMTIME* fields) {
    const auto converted = os::ToCalendar(ToIntervals(*time));
    if (converted && fields) *fields = *converted;
    return converted.has_value();
}

int TIME_FileTimeToLocalTime(const KIV_FILETIME* utc, KIV_SYSTEMTIME* local) {
    KIV_FILETIME time = *utc;
    TIME_FileTimeToLocalFileTime(utc, &time);
    return TIME_FileTimeToSystemTime(&time, local);
}

int TIME_SystemTimeToFileTime(const KIV_SYSTEMTIME* fields, KIV_FILETIME* time) {
    return Deliver(os::FromCalendar(*fields), time);
}

int32_t TIME_CompareFileTime(const KIV_FILETIME* a, const KIV_FILETIME* b) {
    return TIME_KIV_FILETIME_Compare(*a, *b);
}

int TIME_KIV_FILETIME_Compare(const KIV_FILETIME& a, const KIV_FILETIME& b) {
    if (a < b) return -1;
    return b < a ? 1 : 0;
}

bool operator<(const KIV_FILETIME& a, const KIV_FILETIME& b) {
    return ToIntervals(a) < ToIntervals(b);
}

void TIME_AddTime(KIV_SYSTEMTIME* fields, int32_t hours, int32_t minutes) {
    if (fields)
        *fields = MovedBySeconds(*fields, calendar::ToSeconds(0, hours, minutes, 0)).value_or(*fields);
}

void TIME_AddDaysToDate(const KIV_FILETIME& from, int32_t days, KIV_FILETIME& to) {
    to = ToFileTime(ToIntervals(from) + static_cast<uint64_t>(days) * IntervalsPer(ETimeDiffDays));
}

int32_t TIME_GetDateDiff(const KIV_FILETIME& a, const KIV_FILETIME& b, ETimeDiffReturnType unit) {
    const int64_t difference = static_cast<int64_t>(ToIntervals(b) - ToIntervals(a)) / IntervalsPer(unit);
    return std::in_range<int32_t>(difference) ? static_cast<int32_t>(difference) : 0;
}
