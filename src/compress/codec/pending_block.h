/// @file
/// The literals and matches of the deflate block being gathered, and the choice of how to send them.
#pragma once

#include <bit>
#include <optional>

#include "compress/codec/prefix_code.h"

namespace kiv::codec {

/// The index in `kLengthRanges` of each match length.
inline constexpr auto kLengthCodeOf = [] {
    std::array<uint8_t, kMaxMatch + 1> codes{};
    for (uint8_t code = 0; code < kLengthCodes; ++code) {
        const Range range = kLengthRanges[code];
        for (unsigned length = range.base; length <= range.Last(); ++length) codes[length] = code;
    }
    return codes;
}();

/// The index in `kDistanceRanges`: two codes for each power of two, told apart by the second highest bit.
constexpr unsigned DistanceCodeOf(unsigned distance) {
    const unsigned offset = distance - 1;
    const unsigned extraBits = std::bit_width(offset | 2) - 2;
    return 2 * extraBits + (offset >> extraBits);
}

class PendingBlock {
public:
    /// Empties the block. Needed before the first use.
    void Clear();

    void AddLiteral(uint8_t byte) {
        m_items[m_count++] = {byte, 0};
        ++m_literalFrequencies[byte];
    }

    void AddMatch(Match match) {
        m_items[m_count++] = {static_cast<uint16_t>(match.length), static_cast<uint16_t>(match.distance)};
        ++m_literalFrequencies[kFirstLengthSymbol + kLengthCodeOf[match.length]];
        ++m_distanceFrequencies[DistanceCodeOf(match.distance)];
    }

    bool IsFull() const { return m_count == kMaxItems; }

    /// Now and then, whether the block is mostly literals and yet halves the `covered` input bytes. Its
    /// literals then probably differ from what follows, and are better off with a code of their own.
    bool IsWorthEnding(size_t covered) const { return m_count % kReviewInterval == 0 && Review(covered); }

    /// Sends the block in its shortest form and empties it. It can be stored only if its `input` is given.
    void Flush(BitWriter& out, std::optional<std::span<const uint8_t>> input, bool final);

private:
    static constexpr uint32_t kMaxItems = 32767;
    static constexpr uint32_t kReviewInterval = 4096;

    struct Item {
        uint16_t literalOrLength;
        uint16_t distance;  ///< 0 for a literal.
    };

    bool Review(size_t covered) const;
    uint32_t DataBits(const LiteralCode& literals, const DistanceCode& distances) const;
    void WriteData(BitWriter& out, const LiteralCode& literals, const DistanceCode& distances) const;

    std::array<Item, kMaxItems> m_items;
    size_t m_count;
    LiteralCode::Frequencies m_literalFrequencies;
    DistanceCode::Frequencies m_distanceFrequencies;
};

}  // namespace kiv::codec
