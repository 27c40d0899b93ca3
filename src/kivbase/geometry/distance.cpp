/*
 * Measures the distance between two points given in coordinate units, in the unit the caller asks
 * for. `GC_DistNear` and `GC_DistFar` find the angle on a sphere by two different formulas and
 * hand it to `ArcLength`. `GC_DistFast` treats a short step as flat, using the trig tables and one
 * factor from `kUnitsPerCoord`, and turns to `GC_DistNear` for longer ones. That array is indexed
 * by `TDistType`, so its order must follow the enumeration.
 */
#include "kivbase/geometry/distance.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kivbase/geometry/angles.h"
#include "kivbase/geometry/trig_tables.h"

using namespace kiv::geometry;

namespace {

constexpr double kRadiansPerCoord = 1.7453292519943295e-08;
// One degree of arc comes to 60 nautical miles: 3437.74677 * pi / 180.
constexpr double kEarthRadius = 3437.7467707849396;  // nautical miles
constexpr double kMilesPerNauticalMile = 1.1507794488636365;
constexpr double kKilometersPerMile = 1.609344;
constexpr double kFeetPerMile = 5280.0;
constexpr double kMetersPerMile = 1609.344;
constexpr double kYardsPerMile = 1760.0;
constexpr double kThousandthsPerMile = 1000.0;

/// From 69.046767 miles to the degree, like the table below. `MilesToCoords` has a value of its own.
constexpr double kCoordsPerMile = 14482.937340136432;

/// A coordinate unit in each `TDistType`.
constexpr std::array<double, kDistCoords + 1> kUnitsPerCoord{
    6.9046767e-05,         // miles
    0.000111120000190848,  // kilometers
    0.36456692976,         // feet
    0.111120000190848,     // meters
    0.12152230992,         // yards
    6e-05,                 // nautical miles
    kRadiansPerCoord,      // radians
    1e-06,                 // degrees
    1.0,                   // coordinate units
};

double ArcLength(double radians, TDistType unit) {
    const double miles = radians * kEarthRadius * kMilesPerNauticalMile;
    switch (unit) {
        case kDistKilometers: return miles * kKilometersPerMile;
        case kDistFeet: return miles * kFeetPerMile;
        case kDistMeters: return miles * kMetersPerMile;
        case kDistYards: return miles * kYardsPerMile;
        case kDistNauticalMiles: return radians * kEarthRadius;
        case kDistRadians: return radians;
        case kDistDegrees: return ToDegrees(radians);
        case kDistCoords: return miles * kCoordsPerMile;
        default: return miles;
    }
}

double Radians(int32_t coords) {
    return coords * kRadiansPerCoord;
}

}  // namespace

double GC_DistNear(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TDistType unit) {
    if (x1 == x2 && y1 == y2) return 0;
    const double north = std::sin((Radians(y1) - Radians(y2)) / 2);
    const double east = std::sin((Radians(x2) - Radians(x1)) / 2);
    const double haversine = std::cos(Radians(y2)) * std::cos(Radians(y1)) * east * east + north * north;

    // Rounding can carry it just out of range.
    return ArcLength(std::asin(std::sqrt(std::clamp(haversine, 0.0, 1.0))) * 2, unit);
}

double GC_DistFar(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TDistType unit) {
    if (x1 == x2 && y1 == y2) return 0;
    // For points close together this form loses precision: one unit is about 1.7e-8 radians, whose
    // cosine differs from 1 by only 1.5e-16, about the last bit of a double. The half-angle sines
    // in `GC_DistNear` keep it.
    const double cosine =
        std::cos(Radians(x2) - Radians(x1)) * (std::cos(Radians(y2)) * std::cos(Radians(y1))) +
        std::sin(Radians(y2)) * std::sin(Radians(y1));
    return ArcLength(std::acos(std::clamp(cosine, -1.0, 1.0)), unit);
}

double GC_DistFast(const KivPoint& p1, const KivPoint& p2, TDistType unit) {
    const Offset step = Between(p2, p1);
    if (Span(step) >= kTableRange) return GC_DistNear(p1.x, p1.y, p2.x, p2.y, unit);
    // The cast turns a negative unit into a large one, so a single test covers both ends.
    if (static_cast<uint32_t>(unit) >= kUnitsPerCoord.size()) return 0;

    // Meridians draw together toward the poles, so the east-west extent is shortened at the middle
    // latitude. The sum is taken in 64 bits so that it cannot overflow.
    const int64_t meanLatitude = (int64_t{p1.y} + p2.y) / 2;
    return TableLength({ShortenAt(meanLatitude, step.x), step.y}) * kUnitsPerCoord[unit];
}

double GC_DistNearWrapper(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TDistType unit) {
    return GC_DistNear(x1, y1, x2, y2, unit);
}

double GetLineDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return GC_DistNear(x1, y1, x2, y2, kDistMiles) * kThousandthsPerMile;
}
