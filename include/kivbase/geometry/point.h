/// @file
/// The point and the rectangle of all map geometry.
///
/// Positions are in coordinate units, which are millionths of a degree. Unless they say otherwise, the
/// geometry functions keep no state, allocate nothing and may be called from any thread. They take any 32-bit
/// coordinates: a difference never wraps, and a result too large for its integer saturates.
#pragma once

#include "kivbase/core/types.h"

/// A position (`x` is the longitude, `y` the latitude), or a vector between two.
template <class T>
struct TKivPoint {
    constexpr TKivPoint() = default;
    constexpr TKivPoint(T xValue, T yValue) : x(xValue), y(yValue) {}

    bool operator==(const TKivPoint&) const = default;

    T x = 0;
    T y = 0;
};

/// An upright rectangle. Its boundary belongs to it.
template <class T>
struct TKivRect {
    constexpr TKivRect() = default;
    constexpr TKivRect(TKivPoint<T> low, TKivPoint<T> high) : minimum(low), maximum(high) {}
    constexpr TKivRect(T minX, T minY, T maxX, T maxY) : minimum(minX, minY), maximum(maxX, maxY) {}

    bool operator==(const TKivRect&) const = default;

    TKivPoint<T> minimum;
    TKivPoint<T> maximum;
};

using KivPoint = TKivPoint<KivLong>;
using KivRect = TKivRect<KivLong>;
