/*
 * Reduces text by exclusive-or and map points by a wrapping sum; null or empty input gives 0.
 */
#include "kivbase/geometry/checksum.h"

#include "kivbase/geometry/plane.h"

uint8_t iComputeChecksum(const char* text, int length) {
    uint8_t checksum = 0;
    for (int i = 0; text && i < length && text[i] != '*' && text[i] != '\r' && text[i] != '\n'; ++i)
        checksum ^= static_cast<uint8_t>(text[i]);
    return checksum;
}

int32_t iComputeChecksumCoords(const KivPoint* points, int count) {
    // Unsigned, so that a large sum wraps instead of overflowing.
    uint32_t sum = 0;
    for (const KivPoint p : kiv::geometry::PointsOf(points, count))
        sum += static_cast<uint32_t>(p.x) + static_cast<uint32_t>(p.y);
    return static_cast<int32_t>(sum);
}
