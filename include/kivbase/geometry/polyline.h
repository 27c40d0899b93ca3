/// @file
/// Snapping a point to the nearest segment of a polyline. Of equally near segments the first is taken.
#pragma once

#include "kivbase/geometry/point.h"

/// The distance to a polyline of fewer than two points: the largest `float`. All outputs are then zero.
inline constexpr double kKivNoDistance = 3.4028234663852886e+38;

/// The index of the segment nearest to `p`, with its two ends; -1 and zero points when there is none.
KIVBASE_API int32_t FindBracketPoints(const KivPoint* pts, int32_t n, const KivPoint& p, KivPoint& first,
                                      KivPoint& second);

/// The squared distance from `p` to `out`, the nearest point of the polyline.
KIVBASE_API double ProjectToPolyline2(const KivPoint* pts, int32_t n, const KivPoint& p, KivPoint& out);

/// `fraction` is the share of the polyline's length that lies before `out`. `beyond` is how many meters the
/// projection of `p` falls outside a segment: the least for any segment that is nearer than all before it.
/// Both are 0 for a polyline without length.
KIVBASE_API double ProjectToPolyline2(const KivPoint* pts, int32_t n, const KivPoint& p, KivPoint& out,
                                      double& fraction, int& beyond);

/// The same by `DistanceToFast`, so the distance is not squared.
KIVBASE_API double ProjectToPolylineFast(const KivPoint* pts, int32_t n, const KivPoint& p, KivPoint& out,
                                         double& fraction, int& beyond);
