/// @file
/// Splitting the long segments of a polyline, so that each step can be stored in 16 bits.
#pragma once

#include "kivbase/core/vector.h"
#include "kivbase/geometry/point.h"

/// The longest step, on either axis, between two stored shape points.
inline constexpr int32_t kKivMaxShapeStep = 32767;

/// Inserts evenly spaced points into every segment that spans `kKivMaxShapeStep` or more, after which no step
/// between points on the globe spans more than that. Answers how many were inserted. When the vector cannot
/// grow it stays as it was, and the answer is 0.
KIVBASE_API uint32_t InflateForMaxShapePointValue(TVector<KivPoint>& pts);
