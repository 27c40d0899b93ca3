/// @file
/// Great-circle distances on a sphere where a minute of arc is one nautical mile.
#pragma once

#include "kivbase/geometry/point.h"

/// The unit of a distance.
enum TDistType : int32_t {
    kDistMiles = 0,
    kDistKilometers = 1,
    kDistFeet = 2,
    kDistMeters = 3,
    kDistYards = 4,
    kDistNauticalMiles = 5,
    kDistRadians = 6,
    kDistDegrees = 7,
    kDistCoords = 8,
};

/// By the haversine, which stays accurate for points close together. An unknown unit means miles.
KIVBASE_API double GC_DistNear(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TDistType unit);

/// By the law of cosines, which cannot resolve less than about a decimeter. An unknown unit means miles.
KIVBASE_API double GC_DistFar(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TDistType unit);

/// From tables, in whole coordinate units, while the points are less than 262,144 units apart on both axes;
/// an unknown unit then gives 0. For points farther apart it is `GC_DistNear`.
KIVBASE_API double GC_DistFast(const KivPoint& p1, const KivPoint& p2, TDistType unit);

extern "C" {

/// `GC_DistNear` under a plain name.
KIVBASE_API double GC_DistNearWrapper(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TDistType unit);

/// `GC_DistNear` in thousandths of a mile.
KIVBASE_API double GetLineDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
}
