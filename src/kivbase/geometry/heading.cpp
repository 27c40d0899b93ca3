/*
 * Finds directions between points and differences between headings. Two conventions are in use:
 * `GetRadians` and `GetDegrees` count counterclockwise from east, while `GetMapRotateDegrees`,
 * `FindPointDegreeFromCenterPoint` and `Util_GetQibla` count clockwise from north. `NotNegative`
 * brings negative angles into the first turn.
 */
#include "kivbase/geometry/heading.h"

#include <cmath>

#include "kivbase/geometry/angles.h"
#include "kivbase/geometry/plane.h"
#include "kivbase/geometry/rounding.h"

using namespace kiv::geometry;

namespace {

/// Slightly too small, having only single precision. Callers know the whole degrees that come of it.
constexpr double kCoarseRadiansPerDegree = 0.01745329238474369;

constexpr double kMeccaLongitude = 39.8233;
constexpr double kMeccaLatitudeTangent = 0.392364907189;

double NotNegative(double angle, double fullTurn) {
    return angle < 0 ? angle + fullTurn : angle;
}

}  // namespace

double GetRadians(const KivPoint& from, const KivPoint& to) {
    const Offset step = Between(from, to);
    // Coinciding points also give a quarter turn, the same as due north.
    if (step.x == 0) return step.y < 0 ? kPi + kHalfPi : kHalfPi;
    const double east = std::cos(ToRadians(CoordsToDegrees(from.y))) * step.x;
    return NotNegative(std::atan2(step.y, east), 2 * kPi);
}

double GetDegrees(const KivPoint& from, const KivPoint& to) {
    return ToDegrees(GetRadians(from, to));
}

double GetMapRotateDegrees(const KivPoint& from, const KivPoint& to, double current) {
    // Turns counterclockwise from east into clockwise from north: due west is 180, and 90 - 180 =
    // -90 becomes 270.
    return from == to ? current : NotNegative(kQuarterTurn - GetDegrees(from, to), kFullTurn);
}

uint8_t CalcDirection(const KivPoint& from, const KivPoint& to) {
    const Offset step = Between(from, to);
    const int64_t middleLatitude = from.y + step.y / 2;
    const double east = std::abs(std::cos(CoordsToDegrees(middleLatitude) / kHalfTurn * kPi)) * step.x;
    // A tie goes to north or south, and coinciding points give south.
    if (std::abs(east) > std::abs(step.y)) return east > 0 ? kKivEast : kKivWest;
    return step.y > 0 ? kKivNorth : kKivSouth;
}

int32_t AbsHeadingDiff(int32_t heading1, int32_t heading2) {
    // Headings 350 and 10 are 340 apart, which folds to 20.
    const auto turn = static_cast<int32_t>(std::abs(int64_t{heading1} - heading2) % kFullTurn);
    return turn > kHalfTurn ? kFullTurn - turn : turn;
}

int32_t FindPointDegreeFromCenterPoint(int32_t cx, int32_t cy, int32_t px, int32_t py) {
    const Offset step = Between({cx, cy}, {px, py});
    if (step == Offset()) return 0;
    // The coarse divisor makes this a hair too large, so after truncation the offset (1, 1) gives
    // 45 but (-1, 1) gives 314.
    const double offAxis = std::acos(std::abs(step.y) / Length(step)) / kCoarseRadiansPerDegree;
    if (step.x >= 0) return Truncate(step.y >= 0 ? offAxis : kHalfTurn - offAxis);
    return Truncate(step.y < 0 ? kHalfTurn + offAxis : kFullTurn - offAxis);
}

// Both arguments are in degrees, not coordinate units.
double Util_GetQibla(double latitude, double longitude) {
    const double phi = latitude / kDegreesPerRadian;
    const double apart = (kMeccaLongitude - longitude) / kDegreesPerRadian;
    const double north = std::cos(phi) * kMeccaLatitudeTangent - std::sin(phi) * std::cos(apart);
    return NotNegative(std::atan2(std::sin(apart), north) * kDegreesPerRadian, kFullTurn);
}
