/// @file
/// Projecting a point onto a segment, on the plane of the coordinates.
///
/// The ratio t tells where the projection falls on the segment's line: 0 at the start, 1 at the end, and
/// outside that range beyond them. It is 0 for a segment without length. The foot is the segment's point
/// nearest to the projection, rounded. The fast forms find t from operands cut to 16 bits, and so take a
/// segment that is tiny beside the point's distance for one without length.
#pragma once

#include "kivbase/geometry/point.h"

KIVBASE_API double DotProduct(const KivPoint& a, const KivPoint& b);

/// Wraps at 32 bits, which components below 32768 never reach.
KIVBASE_API int32_t DotProductFast(const KivPoint& a, const KivPoint& b);

/// The t of `p` on the segment from `a` to `b`.
KIVBASE_API double GetTRatio(const KivPoint& a, const KivPoint& b, const KivPoint& p);

/// Answers t; `out` is the foot.
KIVBASE_API double ProjectPt(const KivPoint& a, const KivPoint& b, const KivPoint& p, KivPoint& out);
KIVBASE_API double ProjectPtFast(const KivPoint& a, const KivPoint& b, const KivPoint& p, KivPoint& out);

/// The segment's end `s`, the point `v` and the foot `out` are all relative to the segment's start.
KIVBASE_API double GetTRatioFast(KivPoint s, KivPoint v);
KIVBASE_API double ProjectPtFast(const KivPoint& s, const KivPoint& v, KivPoint& out);

/// The squared distance from `p` to its foot `out`.
KIVBASE_API double DistanceTo2(const KivPoint& a, const KivPoint& b, const KivPoint& p, KivPoint& out,
                               double& t);
KIVBASE_API double DistanceTo2(const KivPoint& a, const KivPoint& b, const KivPoint& p, KivPoint& out);

/// The distance, not squared, from `p` to its fast foot `out`, as `FastMag` measures it.
KIVBASE_API double DistanceToFast(const KivPoint& a, const KivPoint& b, const KivPoint& p, KivPoint& out,
                                  double& t);

/// A vector of `length`, truncated, at a right angle to the left of the direction from `a` to `b`. The zero
/// vector when they are equal.
KIVBASE_API KivPoint PerpendicularOffset(const KivPoint& a, const KivPoint& b, int32_t length);
