/// @file
/// Cosines, lengths and directions from tables, good to about one part in a thousand.
#pragma once

#include "kivbase/geometry/point.h"

/// A fixed-point number, held as its value times 2 to the power of `FractionBits`.
template <int FractionBits>
class TFlint {
public:
    constexpr TFlint() = default;

    /// Takes the scaled integer: `TFlint<10>(1024)` is 1.
    constexpr explicit TFlint(int32_t raw) : m_raw(raw) {}

    constexpr int32_t Raw() const { return m_raw; }

    bool operator==(const TFlint&) const = default;

private:
    int32_t m_raw = 0;
};

/// The cosine of a latitude times 1024, rounded up or down. 0 beyond the poles.
KIVBASE_API int32_t GetCosLat(int32_t latitude);

/// The length of a vector. From 262,144 units on either axis it is computed, and rounded to the nearest.
KIVBASE_API uint32_t FastMag(const KivPoint& v);

/// The direction of (dx, dy) in radians counter-clockwise from east, with dx shortened as it is at
/// `latitude`. Just below east it is a full turn (6434), not 0. The zero vector gives 0.
KIVBASE_API TFlint<10> GetAtan2(int32_t dy, int32_t dx, int32_t latitude);

/// The cosine of any angle in radians.
KIVBASE_API TFlint<10> GetCos(TFlint<10> angle);
