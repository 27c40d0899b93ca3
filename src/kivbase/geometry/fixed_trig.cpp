/*
 * Trigonometry in integers, with angles in 1/1024 radian and lookups in shared tables. `GetAtan2`
 * and `GetCos` both reduce their problem to the first quadrant, look it up there and then restore
 * the quadrant or sign.
 */
#include "kivbase/geometry/fixed_trig.h"

#include "kivbase/geometry/trig_tables.h"

using namespace kiv::geometry;

namespace {

// Radians times 1024.
constexpr int32_t kFixedHalfPi = 1608;
constexpr int32_t kFixedPi = 3217;
constexpr int32_t kFixedTwoPi = 6434;

/// Coordinate units in 1/1024 radian.
constexpr int32_t kCoordsPerStep = 55952;

/// Neither operand is negative, and one is positive.
int32_t Atan2FirstQuadrant(int64_t north, int64_t east, int32_t latitude) {
    // Scaling both alike keeps their ratio, and so the angle.
    while (std::max(north, east) >= kTableRange) {
        north /= 2;
        east /= 2;
    }
    // Small operands would lose their precision in the shortening.
    while (std::max(north, east) < kFixedOne) {
        north *= 2;
        east *= 2;
    }
    east = ShortenAt(latitude, east);

    // The smaller is divided by the larger, so the index never exceeds `kFixedOne`.
    if (north > east) return kFixedHalfPi - kArctangents[east * kFixedOne / north];
    return east == 0 ? kFixedHalfPi : kArctangents[north * kFixedOne / east];
}

}  // namespace

int32_t GetCosLat(int32_t latitude) {
    return TableCosine(latitude);
}

uint32_t FastMag(const KivPoint& v) {
    return FastLength(Widen(v));
}

TFlint<10> GetAtan2(int32_t dy, int32_t dx, int32_t latitude) {
    if (dy == 0 && dx == 0) return {};
    const int32_t angle = Atan2FirstQuadrant(std::abs(int64_t{dy}), std::abs(int64_t{dx}), latitude);
    if (dy >= 0) return TFlint<10>(dx >= 0 ? angle : kFixedPi - angle);
    return TFlint<10>(dx >= 0 ? kFixedTwoPi - angle : kFixedPi + angle);
}

TFlint<10> GetCos(TFlint<10> angle) {
    // Cosine is even, so the sign of the angle can go. A raw 4000 loses half a turn to become 783,
    // and the result is negated.
    int32_t folded = std::abs(angle.Raw() % kFixedTwoPi);
    int32_t sign = 1;
    if (folded > kFixedPi) {
        folded -= kFixedPi;
        sign = -sign;
    }
    if (folded > kFixedHalfPi) {
        folded = kFixedPi - folded;
        sign = -sign;
    }
    return TFlint<10>(sign * TableCosine(kCoordsPerStep * folded));
}
