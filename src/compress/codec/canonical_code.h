/// @file
/// The canonical prefix code that a list of code lengths stands for.
#pragma once

#include "compress/codec/deflate_format.h"

namespace kiv::codec {

/// How the codes fill the space of all bit patterns.
enum class Coverage { Empty, Incomplete, Complete, Oversubscribed };

class CanonicalCode {
public:
    /// `lengths` has one entry for each symbol, 0 for one without a code.
    constexpr explicit CanonicalCode(std::span<const uint8_t> lengths) {
        std::array<uint32_t, kMaxCodeBits + 1> counts{};
        for (const uint8_t length : lengths) ++counts[length];
        for (unsigned length = 1; length <= kMaxCodeBits; ++length) {
            m_next[length] = m_patternsUsed << 1;
            m_patternsUsed = m_next[length] + counts[length];
        }
    }

    constexpr Coverage GetCoverage() const {
        constexpr uint32_t kPatterns = 1u << kMaxCodeBits;
        if (m_patternsUsed == 0) return Coverage::Empty;
        if (m_patternsUsed == kPatterns) return Coverage::Complete;
        return m_patternsUsed < kPatterns ? Coverage::Incomplete : Coverage::Oversubscribed;
    }

    /// Hands out the codes, to be called in the order of the symbols. The first bit sent is the lowest.
    constexpr uint32_t TakeCode(unsigned length) { return Reverse16(m_next[length]++) >> (16 - length); }

private:
    /// Each byte with its bits in the other order.
    static constexpr auto kReversedBytes = [] {
        std::array<uint8_t, 256> reversed{};
        for (unsigned byte = 0; byte < reversed.size(); ++byte) {
            for (unsigned bit = 0; bit < kByteBits; ++bit) {
                reversed[byte] |= (byte >> bit & 1) << (kByteBits - 1 - bit);
            }
        }
        return reversed;
    }();

    static constexpr uint32_t Reverse16(uint32_t bits) {
        return uint32_t{kReversedBytes[bits & 0xFF]} << kByteBits | kReversedBytes[bits >> kByteBits & 0xFF];
    }

    std::array<uint32_t, kMaxCodeBits + 1> m_next{};
    uint32_t m_patternsUsed = 0;  ///< Of all those of the longest length.
};

}  // namespace kiv::codec
