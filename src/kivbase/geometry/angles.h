/// @file
/// The measures of angles that geometry shares.
#pragma once

#include <cstdint>
#include <numbers>

namespace kiv::geometry {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kHalfPi = kPi / 2;

inline constexpr int32_t kQuarterTurn = 90;
inline constexpr int32_t kHalfTurn = 180;
inline constexpr int32_t kFullTurn = 360;

inline constexpr int32_t kCoordsPerDegree = 1'000'000;
inline constexpr double kDegreesPerRadian = 57.29577951308232;

// Truncated results depend on the order of these operations.

constexpr double ToRadians(double degrees) {
    return degrees * kPi / kHalfTurn;
}

constexpr double ToDegrees(double radians) {
    return radians * kHalfTurn / kPi;
}

constexpr double CoordsToDegrees(double coords) {
    return coords / kCoordsPerDegree;
}

}  // namespace kiv::geometry
