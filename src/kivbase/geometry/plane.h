/// @file
/// Vectors between map points, wide enough never to overflow, and their arithmetic in doubles.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include "kivbase/geometry/point.h"

namespace kiv::geometry {

using Offset = TKivPoint<int64_t>;
using Points = std::span<const KivPoint>;

/// A caller's array. Empty for null and for a negative count.
inline Points PointsOf(const KivPoint* points, int32_t count) {
    return points && count > 0 ? Points(points, count) : Points();
}

constexpr Offset Widen(KivPoint v) {
    return {v.x, v.y};
}

constexpr Offset Between(KivPoint from, KivPoint to) {
    return {int64_t{to.x} - from.x, int64_t{to.y} - from.y};
}

constexpr double Dot(Offset a, Offset b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y;
}

constexpr double Cross(Offset a, Offset b) {
    return static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
}

/// Not `hypot`, whose last bit differs between maths libraries: a square root is the same everywhere.
inline double Length(Offset v) {
    return std::sqrt(Dot(v, v));
}

/// The larger of the two extents.
inline int64_t Span(Offset v) {
    return std::max(std::abs(v.x), std::abs(v.y));
}

constexpr double SquaredDistance(KivPoint a, KivPoint b) {
    return Dot(Between(a, b), Between(a, b));
}

inline double Distance(KivPoint a, KivPoint b) {
    return Length(Between(a, b));
}

/// Whether a ratio along a segment lies on it.
constexpr bool IsOnSegment(double t) {
    return t >= 0 && t <= 1;
}

}  // namespace kiv::geometry
