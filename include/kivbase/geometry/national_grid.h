/// @file
/// British national grid references. Eastings and northings are in meters. Latitudes and longitudes are on
/// the grid's own datum, OSGB36, and are not shifted to that of satellite positions.
#pragma once

#include "kivbase/core/types.h"

extern "C" {

/// The south-west corner of the 100 km square that the first two letters name, in either case. Answers 1, or
/// 0 when a letter is unknown, which then adds nothing to the outputs. A null or empty text answers 0 and
/// leaves them alone.
KIVBASE_API int OSGBSquareToFullEN(const char* square, double* easting, double* northing);

/// The inverse Transverse Mercator projection about 49 N, 2 W, in degrees. `a` and `b` are the ellipsoid's
/// semi-axes, and `scale` holds on the central meridian. Senseless arguments may give not-a-number.
KIVBASE_API void FullEN_to_LatLon(double easting, double northing, double a, double b, double falseEasting,
                                  double falseNorthing, double scale, double* latitude, double* longitude);

/// A grid position in coordinate units, truncated. False, leaving the outputs alone, unless each text is a
/// decimal integer of exactly six characters, counting leading blanks and a sign.
KIVBASE_API bool StrEN_to_LatLon(const char* easting, const char* northing, KivLong* x, KivLong* y);
}
