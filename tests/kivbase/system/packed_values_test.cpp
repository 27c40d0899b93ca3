#include <gtest/gtest.h>

#include <chrono>

#include "kivbase/system/packed_time.h"
#include "kivbase/system/utc_timestamp.h"

namespace kiv::test {
namespace {

using namespace std::chrono;
using Date = KIV_UTCDATE;
using Time = KIV_UTCTIME;
using Stamp = KIV_UTCTIMESTAMP;
using Delta = CKiv_TimeDelta;

int32_t Packed(year_month_day date) {
    return unsigned{date.day()} * 10000 + unsigned{date.month()} * 100 + int{date.year()} % 100;
}

TEST(UtcDate, AgreesWithTheStandardCalendarOnEveryDay) {
    const sys_days first = 1981y / January / 1;
    const Date firstDate = UTC_MIN().Date();
    Date previous = UTC_MAX().Date();
    for (sys_days day = first; day <= sys_days{2080y / December / 31}; day += days{1}) {
        const year_month_day fields{day};
        const int32_t packed = Packed(fields);
        const auto elapsed = static_cast<int32_t>((day - first).count());
        const Date date(packed);

        ASSERT_TRUE(date.IsValid()) << packed;
        ASSERT_EQ(Date(date.Day(), date.Month(), date.Year()), date);
        ASSERT_EQ(date.FullYear(), int{fields.year()}) << packed;
        ASSERT_EQ(date.Leap(), fields.year().is_leap()) << packed;
        ASSERT_EQ(unsigned{date.DayOfWeek()}, weekday{day}.c_encoding()) << packed;
        ASSERT_EQ(date.DaysSoFarInYear(), (day - sys_days{fields.year() / 1 / 1}).count()) << packed;
        ASSERT_EQ(date.DaysToNextYear(), (sys_days{(fields.year() + years{1}) / 1 / 1} - day).count())
            << packed;
        ASSERT_EQ(date.DaysSince(firstDate), elapsed) << packed;
        ASSERT_EQ(firstDate.DaysSince(date), -elapsed) << packed;
        ASSERT_EQ(date > previous && previous<date, elapsed> 0) << packed;

        Date moved = firstDate;
        moved.AddDays(elapsed);
        ASSERT_EQ(moved, date);
        moved.SubtractDays(1);  // Across 1 January 2000 too, and from the first day to the last.
        ASSERT_EQ(moved, previous);

        KivLong bare = firstDate;
        TIME_IncrementUTC(&bare, nullptr, 0, 0, elapsed, 0, 0, 0);
        ASSERT_EQ(bare, packed);
        ASSERT_EQ(TIME_UTCTimeToDDMMYY(sys_seconds{day}.time_since_epoch().count()), packed);
        previous = date;
    }
    previous.AddDays(1);
    EXPECT_EQ(previous, firstDate);
}

TEST(UtcDate, ConstructorClampsAndAssignWraps) {
    EXPECT_EQ(Date(31, 2, 12), Date(280212));
    EXPECT_EQ(Date(0, 13, 150), Date(11299));
    EXPECT_EQ(Date(40, 0, 5), Date(310105));

    Date date;
    date.Assign(30, 2, 2011);
    EXPECT_EQ(date, Date(20211));
    date.Assign(29, 14, 1900);  // No leap year, although its two digits are.
    EXPECT_EQ(date, Date(10200));
}

TEST(UtcDate, InvalidDatesStayPut) {
    for (const KivLong packed :
         std::initializer_list<KivLong>{Date::kUnset, 0, 290201, 310411, 11311, 111, -170611, INT32_MIN}) {
        Date date(packed);
        EXPECT_FALSE(date.IsValid()) << packed;
        date.AddDays(5);
        date.SubtractDays(9);
        EXPECT_EQ(date, Date(packed));
    }
    EXPECT_EQ(Date(-100).DaysSoFarInYear(), 366);  // Its month reads as 65535.
}

TEST(PackedValues, TwoSpellingsOfOneInstantAreNoTimeApart) {
    EXPECT_EQ(Date(330111).DaysSince(Date(10111)), 0);
    EXPECT_EQ(Time(240000).SecondsSince(Time(0)), 0);
    const Stamp odd(330111, 240000);
    const Stamp plain(10111, 0);
    EXPECT_NE(odd, plain);
    EXPECT_EQ(odd.SecondsSince(plain), 0);
    EXPECT_EQ(plain.MinutesSince(odd), 0);
    EXPECT_TRUE((odd - plain).IsNull());
}

TEST(UtcTime, ClampsCarriesAndBorrows) {
    EXPECT_EQ(Time(25, 61, 61), Time(235959));
    EXPECT_TRUE(Time(595923).IsValid());
    EXPECT_FALSE(Time(595924).IsValid());
    EXPECT_FALSE(Time().IsValid());

    Time time;
    EXPECT_EQ(time.Assign(47, 59, 61), 2u);
    EXPECT_EQ(time, Time(1));
    EXPECT_FALSE(time.Add(Time(235958)));
    EXPECT_TRUE(time.Add(Time(10001)));
    EXPECT_EQ(time, Time(10000));
    EXPECT_EQ(time.Subtract(1, 0, 0), 0u);
    EXPECT_EQ(time.Subtract(48, 0, 1), 3u);
    EXPECT_EQ(time, Time(235959));

    EXPECT_EQ(Time(0).SecondsSince(Time(15959)), -7199);
    EXPECT_EQ(Time(0).MinutesSince(Time(15959)), -119);
    EXPECT_EQ(Time(0).HoursSince(Time(15959)), -1);
}

TEST(UtcTimestamp, DifferencesAreSignedCountedByHalvesAndCapped) {
    const Stamp before(311299, 235959);
    const Stamp after(10100, 0);
    EXPECT_LT(before, after);
    EXPECT_LT(Stamp(10100, 0), Stamp(10100, 1));
    EXPECT_EQ(after.SecondsSince(before), 1);
    EXPECT_EQ(before.SecondsSinceHighPrecision(after), -1.0);
    EXPECT_EQ(after.MinutesSince(before), 1);
    EXPECT_EQ(after.HoursSince(before), 1);
    EXPECT_EQ(before.DaysSince(after), -1);
    EXPECT_EQ(before - after, Delta(0, 0, 0, 1));

    EXPECT_EQ((UTC_MIN() + Delta(24854, 23, 59, 59)).SecondsSince(UTC_MIN()), 2147471999);
    EXPECT_EQ((UTC_MIN() + Delta(24855, 0, 0, 0)).SecondsSince(UTC_MIN()), INT32_MAX);
    EXPECT_EQ(UTC_MIN().SecondsSince(UTC_MAX()), -INT32_MAX);
    EXPECT_EQ(UTC_MAX(), Stamp(311280, 235959));
    EXPECT_EQ(UTC_MAX() - UTC_MIN(), Delta(36524, 23, 59, 59));
}

TEST(UtcTimestamp, MovesAcrossMidnightAndTheCentury) {
    Stamp stamp(301299, 233000);
    stamp.Add(1, 24, 29, 60);
    EXPECT_EQ(stamp, Stamp(20100, 0));
    stamp.Subtract(1, 24, 29, 60);
    EXPECT_EQ(stamp, Stamp(301299, 233000));
}

TEST(UtcTimestamp, LocalTimeFollowsTheNauticalZones) {
    const std::pair<int32_t, Stamp> cases[] = {
        {7'500'000, {10100, 3000}},     {-7'500'000, {10100, 3000}},  {7'500'001, {10100, 13000}},
        {22'500'000, {10100, 13000}},   {22'500'001, {10100, 23000}}, {-100'000'000, {311299, 173000}},
        {180'000'000, {10100, 123000}}, {INT32_MIN, {261299, 13000}},
    };
    for (const auto& [longitude, expected] : cases) {
        Stamp stamp(10100, 3000);
        stamp.GetLocalTime(0, longitude);
        EXPECT_EQ(stamp, expected) << longitude;
    }
}

TEST(UtcTimestamp, ConvertsToAndFromCalendarFields) {
    const Stamp stamp(KIV_SYSTEMTIME{2011, 6, 5, 17, 36, 3, 69, 500});
    EXPECT_EQ(stamp, Stamp(170611, 120409));
    using Fields = std::array<uint16_t, 8>;
    EXPECT_EQ(std::bit_cast<Fields>(stamp.GetKIVSystemTime()), (Fields{2011, 6, 0, 17, 12, 4, 9, 0}));
}

TEST(TimeDelta, CarriesOrdersAndSubtractsAbsolutely) {
    const Delta delta(299, 0, 0, 90061);
    EXPECT_EQ(std::tuple(delta.Days(), delta.Hours(), delta.Minutes(), delta.Seconds()),
              std::tuple(300u, uint8_t{1}, uint8_t{1}, uint8_t{1}));
    EXPECT_EQ(Delta(300, Time(10101)), delta);
    EXPECT_GT(Delta(1, 0, 0, 0), Delta(0, 23, 59, 59));
    EXPECT_EQ(delta + Delta(0, 22, 58, 59), Delta(301, 0, 0, 0));
    EXPECT_EQ(Delta(0, 1, 1, 2) - delta, Delta(299, 23, 59, 59));
}

TEST(IncrementUtc, CarriesSignedAmounts) {
    struct Case {
        KivLong date, time;
        int32_t years, months, days, hours, minutes, seconds, newDate, newTime;
    };
    const Case cases[] = {
        {310111, 0, 0, 1, 0, 0, 0, 0, 30311, 0},
        {290212, 0, 1, 0, 0, 0, 0, 0, 10313, 0},
        {10311, 0, 0, 0, -2, 0, 0, 0, 270211, 0},
        {150111, 0, 0, -25, -15, 0, 0, 0, 301108, 0},
        {311299, 235959, 0, 0, 0, 0, 0, 1, 10100, 0},
        {10100, 0, 0, 0, 0, 0, 0, -60, 311299, 235900},
        {10111, 120000, 0, 0, 0, -60, 61, 0, 301210, 10100},
        {280280, 0, 20, 0, 1, 0, 0, 0, 10300, 0},  // 2100 is no leap year.
        {10100, 0, 0, 0, 0, 0, 0, INT32_MAX, 190168, 31407},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.newDate);
        TIME_IncrementUTC(&c.date, &c.time, c.years, c.months, c.days, c.hours, c.minutes, c.seconds);
        EXPECT_EQ(c.date, c.newDate);
        EXPECT_EQ(c.time, c.newTime);
    }
}

TEST(EpochSeconds, AreUnsetOutsideTheCalendar) {
    EXPECT_EQ(TIME_UTCTimeToHHMMSS(1'308'319'389), 140309);
    for (const int64_t seconds : {int64_t{-1}, int64_t{1} << 40, INT64_MAX}) {
        EXPECT_EQ(TIME_UTCTimeToHHMMSS(seconds), -1);
        EXPECT_EQ(TIME_UTCTimeToDDMMYY(seconds), -1);
    }
}

}  // namespace
}  // namespace kiv::test
