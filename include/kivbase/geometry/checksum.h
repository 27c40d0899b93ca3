/// @file
/// Checksums of position sentences and of lists of points.
#pragma once

#include "kivbase/geometry/point.h"

extern "C" {

/// The NMEA 0183 checksum of a sentence given without its '$': the exclusive-or of at most `length` bytes,
/// up to a '*' or a line end.
KIVBASE_API uint8_t iComputeChecksum(const char* text, int length);

/// The sum of all coordinates, wrapping at 32 bits.
KIVBASE_API int32_t iComputeChecksumCoords(const KivPoint* points, int count);
}
