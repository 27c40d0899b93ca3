#include "kivbase/system/calendar.h"

namespace kiv::calendar {

int32_t PackedDateAfter(int64_t year, int64_t month, int64_t days) {
    // The calendar repeats every 400 years and only the year's last two digits are kept, so whole cycles
    // change nothing, and a step back is a step forward by the rest of a cycle.
    constexpr int64_t kDaysPerCycle = 146'097;
    auto y = static_cast<uint32_t>(FloorMod(year + FloorDiv(month - 1, kMonthsPerYear), kYearsPerCycle));
    auto m = static_cast<uint32_t>(FloorMod(month - 1, kMonthsPerYear) + 1);
    auto d = static_cast<int32_t>(FloorMod(days, kDaysPerCycle));

    for (uint32_t earlier = 1; earlier < m; ++earlier) d += DaysInMonth(earlier, y);
    for (; d >= DaysInYear(y); ++y) d -= DaysInYear(y);
    for (m = 1; d >= DaysInMonth(m, y); ++m) d -= DaysInMonth(m, y);
    return Pack(d + 1, m, y % kYearsPerCentury);
}

}  // namespace kiv::calendar
