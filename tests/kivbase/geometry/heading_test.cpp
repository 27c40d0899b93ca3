/*
 * Checks angles, compass bearings and calendar differences against worked values. Angles run
 * counterclockwise from east and bearings clockwise from north, and both are taken from the same
 * vector so that the conventions can be compared row by row. Later cases cover the narrowing of
 * longitudes with latitude, wrapping of heading differences, and hours between packed dates and
 * times.
 */
#include "kivbase/geometry/heading.h"

#include <gtest/gtest.h>

#include <numbers>

#include "kivbase/geometry/delta_time.h"
#include "shapes.h"

namespace kiv::test {
namespace {

TEST(Heading, AroundTheCompass) {
    // Exact diagonals go to north or south, not east or west. A zero vector has angle 90 but
    // returns the caller's fallback of 17 as its map rotation. The whole bearing may fall one
    // short, as 134 for 135.
    const struct {
        KivPoint to;
        double angle, bearing;
        uint8_t direction;
        int32_t wholeBearing;
    } cases[] = {
        {{0, 10}, 90, 0, kKivNorth, 0},       {{10, 10}, 45, 45, kKivNorth, 45},
        {{10, 0}, 0, 90, kKivEast, 90},       {{10, -10}, 315, 135, kKivSouth, 134},
        {{0, -10}, 270, 180, kKivSouth, 180}, {{-10, -10}, 225, 225, kKivSouth, 225},
        {{-10, 0}, 180, 270, kKivWest, 269},  {{-10, 10}, 135, 315, kKivNorth, 314},
        {{0, 0}, 90, 17, kKivSouth, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.to));
        EXPECT_DOUBLE_EQ(GetRadians({}, c.to), c.angle * std::numbers::pi / 180);
        EXPECT_EQ(GetDegrees({}, c.to), c.angle);
        EXPECT_EQ(GetMapRotateDegrees({}, c.to, 17), c.bearing);
        EXPECT_EQ(CalcDirection({}, c.to), c.direction);
        EXPECT_EQ(FindPointDegreeFromCenterPoint(3, 4, 3 + c.to.x, 4 + c.to.y), c.wholeBearing);
    }
}

TEST(Heading, LongitudesShortenTowardThePoles) {
    EXPECT_EQ(CalcDirection({0, 0}, {10, 6}), kKivEast);
    EXPECT_EQ(CalcDirection({0, 0}, {10, 5}), kKivEast);
    EXPECT_EQ(CalcDirection({0, 0}, {5, 10}), kKivNorth);
    EXPECT_EQ(CalcDirection({0, 0}, {-10, -5}), kKivWest);
    // At 60 degrees a longitude step counts half, so (10, 6) compares as 5 against 6 and turns
    // from east to north.
    EXPECT_EQ(CalcDirection({0, 60000000}, {10, 60000006}), kKivNorth);
    EXPECT_NEAR(GetDegrees({0, 60000000}, {20, 60000010}), 45, 1e-12);
}

TEST(Heading, DifferencesTakeTheShorterTurn) {
    EXPECT_EQ(AbsHeadingDiff(350, 10), 20);
    EXPECT_EQ(AbsHeadingDiff(-90, 90), 180);
    EXPECT_EQ(AbsHeadingDiff(0, 181), 179);
    EXPECT_EQ(AbsHeadingDiff(725, -1), 6);
    // The difference of 4294967295 needs more than 32 bits. It leaves 255 after whole turns, and
    // the shorter way round is 360 - 255 = 105.
    EXPECT_EQ(AbsHeadingDiff(INT32_MIN, INT32_MAX), 105);
}

TEST(Heading, Qibla) {
    EXPECT_EQ(Util_GetQibla(0, 39.8233), 0);
    EXPECT_NEAR(Util_GetQibla(51.5074, -0.1278), 119, 0.1);     // London
    EXPECT_NEAR(Util_GetQibla(-6.2088, 106.8456), 295.1, 0.1);  // Jakarta
}

// Dates are packed as year, month, day and times as hour, minute, second. Going back one second
// gives 0, while whole days back stay negative. 2100 has no February 29, so February 28 to March 1
// is 24 hours. Year 104 acts as 2024, which is 15 * 128 years later.
TEST(DeltaTime, CountsHoursByTheCalendar) {
    EXPECT_EQ(GetDeltaTime(20240301, 120000, 20240301, 133000), 1.5);
    EXPECT_EQ(GetDeltaTime(20240301, 120001, 20240301, 120000), 0);
    EXPECT_EQ(GetDeltaTime(20240301, 0, 20240228, 0), -48);
    EXPECT_EQ(GetDeltaTime(21000228, 0, 21000301, 0), 24);
    EXPECT_EQ(GetDeltaTime(19800101, 0, 21071231, 0), 46750 * 24);
    EXPECT_EQ(GetDeltaTime(1040301, 0, 20240302, 0), 24);
}

TEST(DeltaTime, AnImpossibleMomentIsTheStartOf1601) {
    // Each row breaks one part: February 29 in a common year, month 13, day 0, hour 24, minute 60,
    // second 60. From the start of 1601 to 1980 there are 138426 days.
    const int32_t moments[][2] = {{20230229, 0},      {20231301, 0},    {20230100, 0},
                                  {20230101, 240000}, {20230101, 6000}, {20230101, 60}};
    for (const auto& [date, time] : moments)
        EXPECT_EQ(GetDeltaTime(date, time, 19800101, 0), 138426 * 24) << date << ' ' << time;
}

}  // namespace
}  // namespace kiv::test
