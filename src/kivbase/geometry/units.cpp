#include "kivbase/geometry/units.h"

#include <cmath>
#include <cstdlib>

#include "kivbase/geometry/angles.h"
#include "kivbase/geometry/rounding.h"

using namespace kiv::geometry;

namespace {

constexpr double kCoordsPerMile = 14482.937354437941;
constexpr double kCoordsPerMeter = 8.999280051025725;
constexpr double kFeetPerMeter = 3.2808;

int32_t WholeDegrees(int32_t latitude) {
    return latitude / kCoordsPerDegree;
}

/// A unit of longitude at `latitude`, in units of latitude.
double ParallelScale(int32_t latitude) {
    return std::abs(std::cos(ToRadians(WholeDegrees(latitude))));
}

int32_t AlongParallel(int32_t coords, int32_t latitude) {
    if (std::abs(WholeDegrees(latitude)) == kQuarterTurn) return coords;
    return Truncate(coords / ParallelScale(latitude));
}

}  // namespace

int32_t MilesToCoords(double miles) {
    return AddHalfAndTruncate(miles * kCoordsPerMile);
}

int32_t MetersToCoords(int32_t meters) {
    return AddHalfAndTruncate(meters * kCoordsPerMeter);
}

double CoordsToMiles(double coords) {
    return coords / kCoordsPerMile;
}

int32_t MilesToCoords(double miles, int32_t latitude) {
    return AlongParallel(MilesToCoords(miles), latitude);
}

int32_t MetersToCoords(int32_t meters, int32_t latitude) {
    return AlongParallel(MetersToCoords(meters), latitude);
}

double CoordsToMiles(double coords, int32_t latitude) {
    return CoordsToMiles(ParallelScale(latitude) * coords);
}

double DegreesToRadians(double degrees) {
    return ToRadians(degrees);
}

double Util_MetersToFeet(double meters) {
    return meters * kFeetPerMeter;
}
