/// @file
/// Positions as people type and read them.
#pragma once

#include "kivbase/geometry/point.h"
#include "kivbase/text/ustring.h"

extern "C" {

/// Reads two components, split at the first ';', '&' or ',', in one of three forms:
/// - "40.5,-74.25": signed decimals, latitude first, each with its point;
/// - "40.5N,74.25W": degrees with hemisphere letters, in either order and either case;
/// - "403000N,0741500W": the same with degrees, minutes and seconds packed into 6 to 8 digits each.
///
/// Spaces, quotes and degree signs (Latin-1 or UTF-8) are ignored, as is whatever follows a component. The
/// results are truncated to coordinate units and are not held to 90 and 180 degrees.
/// False, leaving the outputs alone, for any other text and for a value beyond 32 bits.
KIVBASE_API bool IsStrLatLong(const char* text, KivLong* x, KivLong* y);

/// The same for as much of a UTF-16 text as makes 255 bytes of UTF-8.
KIVBASE_API bool IsStrLatLongW(const KivWChar* text, KivLong* x, KivLong* y);
}

/// Degrees with six decimals and the hemisphere, as "33.865000S". The strings are allocated.
KIVBASE_API KIVustring ConvertLat(int32_t latitude);
KIVBASE_API KIVustring ConvertLon(int32_t longitude);

/// The latitude, the separator and the longitude.
KIVBASE_API KIVustring ConvertLatLon(const KivPoint& p, const char* separator);
