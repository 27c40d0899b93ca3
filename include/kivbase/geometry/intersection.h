/// @file
/// Whether points and segments meet circles, segments and rectangles, on the plane of the coordinates.
/// Touching counts as meeting.
#pragma once

#include "kivbase/geometry/point.h"

KIVBASE_API bool PointInCircle(const KivPoint& centre, double radius, const KivPoint& p);

/// Whether the segment from `a` to `b` meets the disc.
KIVBASE_API bool LineCircleIntersect(const KivPoint& centre, double radius, const KivPoint& a,
                                     const KivPoint& b);

/// Sets `out` to the crossing, truncated, when there is one. Parallel segments have none, even if they
/// overlap, and nor has a segment without length.
KIVBASE_API bool LineLineIntersection(const KivPoint& a1, const KivPoint& a2, const KivPoint& b1,
                                      const KivPoint& b2, KivPoint& out);

/// Whether the segment from `a` to `b` meets the rectangle or lies in it.
KIVBASE_API bool LineRectIntersection(const KivPoint& a, const KivPoint& b, const KivRect& rect);
