/// @file
/// The smallest rectangle around a set of points.
#pragma once

#include "kivbase/core/vector.h"
#include "kivbase/geometry/point.h"

/// False, leaving `rect` alone, when there are no points.
extern "C" KIVBASE_API bool GetBoundingRect(KivRect* rect, const KivPoint* pts, int32_t n);

/// Without points, both corners are the vector's default element.
KIVBASE_API void CalculateBoundingBox(const TVector<KivPoint>& pts, KivRect& rect);
