/// @file
/// Packs bits into a buffer of fixed size, lowest bit first.
#pragma once

#include <algorithm>
#include <cstring>

#include "compress/codec/deflate_format.h"
#include "kivbase/core/little_endian.h"

namespace kiv::codec {

/// Writes no byte that is not part of the stream, and nothing more once something did not fit.
class BitWriter {
public:
    BitWriter() = default;
    explicit BitWriter(std::span<uint8_t> buffer)
        : m_begin(buffer.data()), m_next(m_begin), m_end(m_begin + buffer.size()) {}

    /// `value` must fit in `count` bits, and those be at most 32.
    void Put(uint32_t value, unsigned count) {
        m_bits |= uint64_t{value} << m_count;
        m_count += count;
        if (m_count >= kWordBits) Drain<uint32_t>();
    }

    /// Pads with zero bits to a whole byte, and writes all that is pending.
    void Align() {
        m_count += -m_count % kByteBits;
        while (m_count > 0) Drain<uint8_t>();
    }

    /// Only right after `Align`.
    void PutBytes(std::span<const uint8_t> bytes) {
        if (HasRoom(bytes.size())) m_next = std::copy(bytes.begin(), bytes.end(), m_next);
    }

    bool Overflowed() const { return m_overflowed; }
    size_t Size() const { return m_next - m_begin; }

private:
    static constexpr unsigned kWordBits = 32;

    bool HasRoom(size_t bytes) {
        if (static_cast<size_t>(m_end - m_next) >= bytes) return true;
        m_overflowed = true;
        m_end = m_next;
        return false;
    }

    template <class Unit>
    void Drain() {
        if (HasRoom(sizeof(Unit))) {
            StoreLittle(m_next, static_cast<Unit>(m_bits));
            m_next += sizeof(Unit);
        }
        m_bits >>= sizeof(Unit) * kByteBits;
        m_count -= sizeof(Unit) * kByteBits;
    }

    uint8_t* m_begin = nullptr;
    uint8_t* m_next = nullptr;
    uint8_t* m_end = nullptr;
    uint64_t m_bits = 0;
    unsigned m_count = 0;
    bool m_overflowed = false;
};

}  // namespace kiv::codec
