#include "kivbase/os/clock.h"

#include <windows.h>

#include <bit>

#include "kivbase/os/seam.h"

namespace kiv::os {

uint32_t TickCount() {
    return static_cast<uint32_t>(GetTickCount() + SeamClockOffsetMs());
}

uint64_t WallClock() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return std::bit_cast<uint64_t>(now) + SeamClockOffsetMs() * kIntervalsPerMillisecond;
}

std::optional<KIV_SYSTEMTIME> ToCalendar(uint64_t fileTime) {
    const auto time = std::bit_cast<FILETIME>(fileTime);
    SYSTEMTIME fields;
    if (fileTime > INT64_MAX || !FileTimeToSystemTime(&time, &fields)) return std::nullopt;
    return std::bit_cast<KIV_SYSTEMTIME>(fields);
}

std::optional<uint64_t> FromCalendar(const KIV_SYSTEMTIME& fields) {
    const auto native = std::bit_cast<SYSTEMTIME>(fields);
    FILETIME time;
    if (!SystemTimeToFileTime(&native, &time)) return std::nullopt;
    return std::bit_cast<uint64_t>(time);
}

std::optional<uint64_t> UtcToLocal(uint64_t fileTime) {
    const auto utc = std::bit_cast<FILETIME>(fileTime);
    FILETIME local;
    if (!FileTimeToLocalFileTime(&utc, &local)) return std::nullopt;
    return std::bit_cast<uint64_t>(local);
}

std::optional<uint64_t> LocalToUtc(uint64_t fileTime) {
    const auto local = std::bit_cast<FILETIME>(fileTime);
    FILETIME utc;
    if (!LocalFileTimeToFileTime(&local, &utc)) return std::nullopt;
    return std::bit_cast<uint64_t>(utc);
}

uint32_t ReadTimeZone(KIV_TIME_ZONE_INFORMATION& zone) {
    TIME_ZONE_INFORMATION native{};
    const DWORD inForce = GetTimeZoneInformation(&native);
    zone = std::bit_cast<KIV_TIME_ZONE_INFORMATION>(native);
    return inForce;
}

bool SetUtcClock(const KIV_SYSTEMTIME& utc) {
    const auto native = std::bit_cast<SYSTEMTIME>(utc);
    return SetSystemTime(&native);
}

bool SetLocalClock(const KIV_SYSTEMTIME& local) {
    const auto native = std::bit_cast<SYSTEMTIME>(local);
    return SetLocalTime(&native);
}

bool SetTimeZone(const KIV_TIME_ZONE_INFORMATION& zone) {
    const auto native = std::bit_cast<TIME_ZONE_INFORMATION>(zone);
    return SetTimeZoneInformation(&native);
}

}  // namespace kiv::os
