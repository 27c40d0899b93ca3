/// @file
/// Copies a deflate match by words.
#pragma once

#include <algorithm>
#include <cstring>

#include "compress/codec/deflate_format.h"
#include "kivbase/core/little_endian.h"

namespace kiv::codec {

/// `CopyMatch` may write up to this many bytes past the end of the match.
inline constexpr size_t kCopySpill = 32;

namespace detail {

using Chunk = std::array<uint8_t, 16>;

inline Chunk LoadChunk(const uint8_t* from) {
    Chunk chunk;
    std::memcpy(&chunk, from, sizeof chunk);
    return chunk;
}

/// Repeats the first `period` bytes of `unit` from `out` up to `end`.
template <class Unit>
void Tile(uint8_t* out, const uint8_t* end, const Unit& unit, size_t period) {
    for (; out < end; out += period) std::memcpy(out, &unit, sizeof unit);
}

/// For a distance below a word: how to fill a word with copies of that many bytes.
struct ShortPeriod {
    uint64_t mask;
    uint64_t multiplier;
    size_t wholeBytes;  ///< The largest multiple of the distance that the word holds.
};

inline constexpr auto kShortPeriods = [] {
    std::array<ShortPeriod, sizeof(uint64_t)> periods{};
    for (size_t distance = 1; distance < periods.size(); ++distance) {
        ShortPeriod& period = periods[distance];
        period.mask = (uint64_t{1} << distance * kByteBits) - 1;
        for (; period.wholeBytes + distance <= sizeof(uint64_t); period.wholeBytes += distance) {
            period.multiplier |= uint64_t{1} << period.wholeBytes * kByteBits;
        }
    }
    return periods;
}();

}  // namespace detail

/// Appends `length` bytes from `distance` back; the two stretches may overlap. Writes up to `kCopySpill`
/// bytes past the end of the match.
inline void CopyMatch(uint8_t* out, size_t length, size_t distance) {
    using namespace detail;
    const uint8_t* from = out - distance;
    const uint8_t* end = out + length;
    if (distance >= sizeof(Chunk)) [[likely]] {
        // A short match takes one chunk. A second would read what the copy before spilled, and the processor
        // takes stores of other sizes only once they have reached the cache. Two more at a time cover nearly
        // every longer match, so the loop seldom runs and is predicted well.
        std::memcpy(out, from, sizeof(Chunk));
        for (out += sizeof(Chunk), from += sizeof(Chunk); out < end;) {
            std::memcpy(out, from, sizeof(Chunk));
            std::memcpy(out + sizeof(Chunk), from + sizeof(Chunk), sizeof(Chunk));
            out += 2 * sizeof(Chunk);
            from += 2 * sizeof(Chunk);
        }
    } else if (distance >= sizeof(uint64_t)) {
        Tile(out, end, LoadChunk(from), distance);
    } else {
        const ShortPeriod& period = kShortPeriods[distance];
        Tile(out, end, (LoadLittle<uint64_t>(from) & period.mask) * period.multiplier, period.wholeBytes);
    }
}

}  // namespace kiv::codec
