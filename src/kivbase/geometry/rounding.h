/// @file
/// The ways in which geometry turns a wider number into a coordinate. All are defined for every value.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kiv::geometry {

constexpr int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

/// Whether `Truncate` has no need to saturate.
constexpr bool FitsCoordinate(double value) {
    return value > INT32_MIN - 1.0 && value < INT32_MAX + 1.0;
}

/// Toward zero, saturating. Not-a-number gives 0.
inline int32_t Truncate(double value) {
    if (FitsCoordinate(value)) [[likely]] {
        return static_cast<int32_t>(value);
    }
    if (std::isnan(value)) return 0;
    return value < 0 ? INT32_MIN : INT32_MAX;
}

inline int32_t AddHalfAndTruncate(double value) {
    return Truncate(value + 0.5);
}

/// The value whose truncation rounds `value` half away from zero.
inline double HalfFartherOut(double value) {
    return value + std::copysign(0.5, value);
}

inline int32_t RoundHalfAway(double value) {
    return Truncate(HalfFartherOut(value));
}

}  // namespace kiv::geometry
