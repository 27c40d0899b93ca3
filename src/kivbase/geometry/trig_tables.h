/// @file
/// The tables of the fixed-point functions, and the look-ups that hot loops need inline.
#pragma once

#include <array>

#include "kivbase/geometry/angles.h"
#include "kivbase/geometry/plane.h"

namespace kiv::geometry {

inline constexpr int kFractionBits = 10;
inline constexpr uint32_t kFixedOne = 1 << kFractionBits;

/// Operands below this can be multiplied by any table entry within 32 bits.
inline constexpr int64_t kTableRange = 0x40000;

/// Entry i belongs to the ratio i / 1024.
template <class T>
using RatioTable = std::array<T, kFixedOne + 1>;

/// The length of (1, ratio), and the arctangent of the ratio, both times 1024.
extern const RatioTable<uint16_t> kMagnitudes;
extern const RatioTable<uint16_t> kArctangents;

/// The latitude whose cosine is the ratio, so in falling order.
extern const RatioTable<uint32_t> kCosineLatitudes;

/// The cosine of a latitude is the index at which a bisection of `kCosineLatitudes` ends. For a latitude
/// between entry i and the entry before it, that is always the same one of the two: this one.
extern const RatioTable<uint16_t> kCosinesAbove;

/// Latitudes fall into bands so narrow that none holds two entries. Each band has the first entry that lies
/// in it or below it.
inline constexpr int kBandBits = 15;
inline constexpr uint32_t kPoleLatitude = kQuarterTurn * kCoordsPerDegree;
using BandTable = std::array<uint16_t, (kPoleLatitude >> kBandBits) + 1>;
extern const BandTable kBandEntries;

/// The cosine times 1024, and 0 beyond the poles.
inline int32_t TableCosine(int64_t latitude) {
    const auto target = static_cast<uint32_t>(std::min<int64_t>(std::abs(latitude), kPoleLatitude));
    uint32_t index = kBandEntries[target >> kBandBits];
    index += kCosineLatitudes[index] > target ? 1 : 0;
    return static_cast<int32_t>(kCosineLatitudes[index] == target ? index : kCosinesAbove[index]);
}

/// A difference of longitudes in units of latitude, rounded down.
inline int64_t ShortenAt(int64_t latitude, int64_t dx) {
    return (TableCosine(latitude) * dx) >> kFractionBits;
}

/// For a vector that spans less than `kTableRange`.
inline uint32_t TableLength(Offset v) {
    const auto a = static_cast<uint32_t>(std::abs(v.x));
    const auto b = static_cast<uint32_t>(std::abs(v.y));
    const uint32_t longer = std::max(a, b);
    const uint32_t shorter = a + b - longer;
    if (longer == 0) return 0;
    return (kMagnitudes[shorter * kFixedOne / longer] * longer) >> kFractionBits;
}

/// `FastMag` of any offset.
inline uint32_t FastLength(Offset v) {
    if (Span(v) < kTableRange) return TableLength(v);
    return static_cast<uint32_t>(std::min<double>(Length(v) + 0.5, UINT32_MAX));
}

}  // namespace kiv::geometry
