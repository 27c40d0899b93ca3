/// @file
/// Point-in-polygon tests by the even-odd rule, on the plane of the coordinates.
///
/// The tests agree away from the boundary. On it, and within their rounding of it, each has answers of its
/// own, so they cannot stand in for one another. A null polygon holds no point. A list must have no null
/// elements.
#pragma once

#include "kivbase/core/list.h"
#include "kivbase/geometry/point.h"

extern "C" {

/// Counts the edges that pass strictly above the point. The polygon closes itself. False below 3 points.
KIVBASE_API bool IsPointInPoly(int32_t x, int32_t y, const KivPoint* pts, int32_t n);

/// These count the edges whose height at `x`, truncated, is at least `y`. The polygon must repeat its first
/// point at the end. False below 3 points.
KIVBASE_API bool IsPointInPolyBound(int32_t x, int32_t y, const KivPoint* pts, int32_t n);
KIVBASE_API bool IsPointInPolygonBound(int32_t x, int32_t y, const ListMgr<KivPoint>* poly);

/// Another name for `IsPointInPolyBound`.
KIVBASE_API bool IsPointInPolyBoundTG(int32_t x, int32_t y, const KivPoint* pts, int32_t n);

/// These count the edges that pass to the left of the point, in single precision: at large longitudes that
/// is good to a few units. The polygon closes itself. A point on a horizontal edge, other than its left end,
/// is inside.
KIVBASE_API bool IsPointInPolygon(int32_t x, int32_t y, const ListMgr<KivPoint>* poly);
KIVBASE_API bool IsPointInPolygonVec(int32_t x, int32_t y, const TVector<KivPoint>* poly);

/// Whether `IsPointInPoly` holds for an end of the segment, or the segment crosses an edge. The edge from the
/// last point back to the first is not tried for a crossing.
KIVBASE_API bool LinePolyIntersection(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const KivPoint* pts,
                                      int32_t n);
}
