/// @file
/// Directions between map points. Angles run counter-clockwise from east; bearings and headings run clockwise
/// from north.
#pragma once

#include "kivbase/geometry/point.h"

/// The answers of `CalcDirection`.
inline constexpr uint8_t kKivNorth = 1;
inline constexpr uint8_t kKivEast = 2;
inline constexpr uint8_t kKivSouth = 3;
inline constexpr uint8_t kKivWest = 4;

/// The angle, from 0 to a full turn, with longitudes shortened as at `from`. Equal points give north.
KIVBASE_API double GetRadians(const KivPoint& from, const KivPoint& to);
KIVBASE_API double GetDegrees(const KivPoint& from, const KivPoint& to);

/// The same direction as a bearing in degrees; `current` when the points are equal.
KIVBASE_API double GetMapRotateDegrees(const KivPoint& from, const KivPoint& to, double current);

/// The nearest of the four compass directions. A tie goes to north or south, and equal points give south.
KIVBASE_API uint8_t CalcDirection(const KivPoint& from, const KivPoint& to);

/// The smaller turn between any two headings, 0 to 180 degrees.
KIVBASE_API int32_t AbsHeadingDiff(int32_t heading1, int32_t heading2);

/// The bearing of p from c on the plane of the coordinates, truncated to whole degrees; 0 when they are
/// equal. South-east, west and north-west fall just short, and give 134, 269 and 314.
extern "C" KIVBASE_API int32_t FindPointDegreeFromCenterPoint(int32_t cx, int32_t cy, int32_t px, int32_t py);

/// The bearing on which the great circle to Mecca leaves a position. All in degrees.
KIVBASE_API double Util_GetQibla(double latitude, double longitude);
