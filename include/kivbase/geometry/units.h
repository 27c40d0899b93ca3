/// @file
/// Conversions between miles, meters, feet, angles and coordinate units.
#pragma once

#include "kivbase/core/types.h"

/// Along a meridian. Half a unit is added and the sum truncated, so a negative distance rounds upward.
KIVBASE_API int32_t MilesToCoords(double miles);
KIVBASE_API int32_t MetersToCoords(int32_t meters);
KIVBASE_API double CoordsToMiles(double coords);

/// Along the parallel at `latitude`, of which only the whole degrees count. The integer forms scale the
/// result for a meridian and truncate; at a pole they leave it as it is.
KIVBASE_API int32_t MilesToCoords(double miles, int32_t latitude);
KIVBASE_API int32_t MetersToCoords(int32_t meters, int32_t latitude);
KIVBASE_API double CoordsToMiles(double coords, int32_t latitude);

KIVBASE_API double DegreesToRadians(double degrees);

/// At 3.2808 feet to the meter.
extern "C" KIVBASE_API double Util_MetersToFeet(double meters);
