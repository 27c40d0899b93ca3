/// @file
/// The two ways to find a point's foot on a segment, inline for the loops over polylines.
#pragma once

#include "kivbase/geometry/plane.h"
#include "kivbase/geometry/rounding.h"
#include "kivbase/geometry/trig_tables.h"

namespace kiv::geometry {

struct Foot {
    KivPoint point;
    double t = 0;
    double distance = 0;  ///< From the projected point, in the measure of the function that found the foot.
};

inline double ExactRatio(Offset segment, Offset v) {
    return segment == Offset() ? 0 : Dot(v, segment) / Dot(segment, segment);
}

inline double FastRatio(Offset segment, Offset v) {
    // Below this, a sum of two products fits 32 bits.
    constexpr int64_t kOperandLimit = 0x8000;
    while (std::max(Span(segment), Span(v)) >= kOperandLimit) {
        segment = {segment.x >> 1, segment.y >> 1};
        v = {v.x >> 1, v.y >> 1};
    }
    if (segment == Offset()) return 0;
    return static_cast<double>(v.x * segment.x + v.y * segment.y) /
           static_cast<double>(segment.x * segment.x + segment.y * segment.y);
}

/// The point of a segment that is nearest to the ratio `t`.
inline KivPoint PointAt(KivPoint a, KivPoint b, double t) {
    if (t <= 0) return a;
    if (t >= 1) return b;

    // The rounded step is no longer than the segment, so the sum lies between the ends.
    const auto advance = [t](int32_t start, int64_t extent) {
        return static_cast<int32_t>(start + static_cast<int64_t>(HalfFartherOut(extent * t)));
    };
    const Offset segment = Between(a, b);
    return {advance(a.x, segment.x), advance(a.y, segment.y)};
}

/// The distance is squared.
inline Foot ExactFoot(KivPoint a, KivPoint b, KivPoint p) {
    const double t = ExactRatio(Between(a, b), Between(a, p));
    const KivPoint point = PointAt(a, b, t);
    return {point, t, SquaredDistance(p, point)};
}

/// The distance is not squared.
inline Foot FastFoot(KivPoint a, KivPoint b, KivPoint p) {
    const double t = FastRatio(Between(a, b), Between(a, p));
    const KivPoint point = PointAt(a, b, t);
    return {point, t, static_cast<double>(FastLength(Between(p, point)))};
}

}  // namespace kiv::geometry
