/// @file
/// The best match so far for one position, as candidates are offered to it.
#pragma once

#include <bit>

#include "compress/codec/deflate_format.h"
#include "kivbase/core/little_endian.h"

namespace kiv::codec {

class BestMatch {
public:
    /// Positions count from `window` and are never 0. Only a match longer than `toBeat` counts, which is at
    /// least 2 and below `longest`; that many bytes must lie ahead. `enough` is at most `longest`.
    BestMatch(const uint8_t* window, size_t position, unsigned toBeat, unsigned enough, unsigned longest)
        : m_window(window), m_position(position), m_enough(enough), m_longest(longest) {
        RaiseBar(toBeat);
    }

    /// True when the match at `candidate` is long enough to end the search.
    bool Offer(size_t candidate) {
        if (((TailAt(candidate) ^ m_tail) & m_tailMask) != 0) [[likely]]
            return false;
        const unsigned length = CommonLength(m_window + candidate, m_window + m_position);
        if (length <= m_toBeat) return false;
        m_match = {length, static_cast<unsigned>(m_position - candidate)};
        if (length >= m_enough) return true;
        RaiseBar(length);
        return false;
    }

    /// Of length 0 when no candidate was good enough.
    Match Get() const { return m_match; }

private:
    /// A longer match agrees on the four bytes that end one past `toBeat`, which rules out most candidates
    /// with one load. For the shortest match the first of the four lies before it, and is masked.
    void RaiseBar(unsigned toBeat) {
        m_toBeat = toBeat;
        m_tails = m_window + toBeat;
        m_tail = TailAt(m_position);
        m_tailMask = toBeat < kMinMatch ? UINT32_MAX << kByteBits : UINT32_MAX;
    }

    uint32_t TailAt(size_t start) const {
        return LoadLittle<uint32_t>(m_tails + start + 1 - sizeof(uint32_t));
    }

    unsigned CommonLength(const uint8_t* a, const uint8_t* b) const {
        unsigned length = 0;
        for (; length + sizeof(uint64_t) <= m_longest; length += sizeof(uint64_t)) {
            const uint64_t difference = LoadLittle<uint64_t>(a + length) ^ LoadLittle<uint64_t>(b + length);
            if (difference != 0) return length + std::countr_zero(difference) / kByteBits;
        }
        while (length < m_longest && a[length] == b[length]) ++length;
        return length;
    }

    const uint8_t* m_window;
    size_t m_position;
    unsigned m_enough;
    unsigned m_longest;
    Match m_match{};
    unsigned m_toBeat;
    const uint8_t* m_tails;
    uint32_t m_tail;
    uint32_t m_tailMask;
};

}  // namespace kiv::codec
