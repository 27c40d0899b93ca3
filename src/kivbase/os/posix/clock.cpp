#include "kivbase/os/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <span>
#include <string_view>

#include "kivbase/os/seam.h"

namespace kiv::os {
namespace {

namespace chrono = std::chrono;

using Intervals = chrono::duration<int64_t, std::ratio<1, kIntervalsPerSecond>>;

constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;
constexpr chrono::sys_days kFirstDay = chrono::year{kFirstYear} / chrono::January / 1;

chrono::nanoseconds ReadClock(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return chrono::seconds{now.tv_sec} + chrono::nanoseconds{now.tv_nsec};
}

tm LocalNow() {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return local;
}

/// How far the local clock is ahead of UTC now, in intervals.
int64_t LocalLead() {
    return LocalNow().tm_gmtoff * kIntervalsPerSecond;
}

bool SetClock(std::optional<uint64_t> fileTime) {
    if (!fileTime) return false;
    const Intervals fraction{*fileTime % kIntervalsPerSecond};
    const timespec time{static_cast<time_t>(*fileTime / kIntervalsPerSecond) - kSecondsFrom1601To1970,
                        chrono::nanoseconds{fraction}.count()};
    return clock_settime(CLOCK_REALTIME, &time) == 0;
}

void CopyZoneName(std::string_view name, std::span<KivWChar> out) {
    std::ranges::copy(name.substr(0, out.size() - 1), out.begin());
}

}  // namespace

uint32_t TickCount() {
    const auto uptime = chrono::floor<chrono::milliseconds>(ReadClock(CLOCK_BOOTTIME));
    return static_cast<uint32_t>(uptime.count() + SeamClockOffsetMs());
}

uint64_t WallClock() {
    const auto since1970 = chrono::floor<Intervals>(ReadClock(CLOCK_REALTIME));
    return IntervalsOfEpochSeconds(0) + since1970.count() + SeamClockOffsetMs() * kIntervalsPerMillisecond;
}

std::optional<KIV_SYSTEMTIME> ToCalendar(uint64_t fileTime) {
    if (fileTime > INT64_MAX) return std::nullopt;
    const chrono::milliseconds elapsed{fileTime / kIntervalsPerMillisecond};
    const auto days = chrono::floor<chrono::days>(elapsed);
    const chrono::year_month_day date{kFirstDay + days};
    const chrono::hh_mm_ss time{elapsed - days};
    return KIV_SYSTEMTIME{static_cast<uint16_t>(int{date.year()}),
                          static_cast<uint16_t>(unsigned{date.month()}),
                          static_cast<uint16_t>(chrono::weekday{kFirstDay + days}.c_encoding()),
                          static_cast<uint16_t>(unsigned{date.day()}),
                          static_cast<uint16_t>(time.hours().count()),
                          static_cast<uint16_t>(time.minutes().count()),
                          static_cast<uint16_t>(time.seconds().count()),
                          static_cast<uint16_t>(time.subseconds().count())};
}

std::optional<uint64_t> FromCalendar(const KIV_SYSTEMTIME& fields) {
    using namespace std::chrono_literals;
    // A chrono month or day keeps only 8 bits.
    if (fields.wYear < kFirstYear || fields.wYear > kLastYear) return std::nullopt;
    if (fields.wMonth > UINT8_MAX || fields.wDay > UINT8_MAX) return std::nullopt;

    const auto date = chrono::year{fields.wYear} / chrono::month{fields.wMonth} / chrono::day{fields.wDay};
    const chrono::hours hour{fields.wHour};
    const chrono::minutes minute{fields.wMinute};
    const chrono::seconds second{fields.wSecond};
    const chrono::milliseconds millisecond{fields.wMilliseconds};
    if (!date.ok() || hour >= chrono::days{1} || minute >= 1h || second >= 1min || millisecond >= 1s) {
        return std::nullopt;
    }
    return Intervals{chrono::sys_days{date} - kFirstDay + hour + minute + second + millisecond}.count();
}

std::optional<uint64_t> UtcToLocal(uint64_t fileTime) {
    return fileTime + LocalLead();
}

std::optional<uint64_t> LocalToUtc(uint64_t fileTime) {
    return fileTime - LocalLead();
}

/// The C library does not tell when the seasons change, so the two dates stay zero.
uint32_t ReadTimeZone(KIV_TIME_ZONE_INFORMATION& zone) {
    constexpr int32_t kDaylightBias = -60;
    const tm local = LocalNow();
    const bool isDaylight = local.tm_isdst > 0;
    const auto lead = chrono::duration_cast<chrono::minutes>(chrono::seconds{local.tm_gmtoff});

    zone = {};
    zone.DaylightBias = daylight ? kDaylightBias : 0;
    zone.Bias = static_cast<int32_t>(-lead.count()) - (isDaylight ? zone.DaylightBias : 0);
    CopyZoneName(tzname[0], zone.StandardName);
    CopyZoneName(tzname[1], zone.DaylightName);
    if (!daylight) return kKivZoneWithoutDaylight;
    return isDaylight ? kKivZoneDaylightTime : kKivZoneStandardTime;
}

bool SetUtcClock(const KIV_SYSTEMTIME& utc) {
    return SetClock(FromCalendar(utc));
}

bool SetLocalClock(const KIV_SYSTEMTIME& local) {
    const auto fileTime = FromCalendar(local);
    return fileTime && SetClock(LocalToUtc(*fileTime));
}

/// Here a zone is a file of the system's database, which no record can describe.
bool SetTimeZone(const KIV_TIME_ZONE_INFORMATION&) {
    return false;
}

}  // namespace kiv::os
