/// @file
/// A prefix code in the form that the encoder sends symbols with.
#pragma once

#include "compress/codec/bit_writer.h"
#include "compress/codec/canonical_code.h"
#include "compress/codec/code_lengths.h"

namespace kiv::codec {

template <size_t kSymbols>
class PrefixCode {
public:
    using Frequencies = std::array<uint32_t, kSymbols>;

    constexpr explicit PrefixCode(const std::array<uint8_t, kSymbols>& lengths) : m_lengths(lengths) {
        CanonicalCode canonical(lengths);
        for (size_t i = 0; i < kSymbols; ++i) {
            if (lengths[i] > 0) m_codes[i] = static_cast<uint16_t>(canonical.TakeCode(lengths[i]));
        }
    }

    /// The Huffman code for these frequencies.
    static PrefixCode Fitting(const Frequencies& frequencies, unsigned maxBits) {
        std::array<uint8_t, kSymbols> lengths;
        ChooseCodeLengths(frequencies, maxBits, lengths);
        return PrefixCode(lengths);
    }

    unsigned LengthOf(unsigned symbol) const { return m_lengths[symbol]; }

    /// The lengths up to the last symbol that has a code.
    std::span<const uint8_t> UsedLengths() const {
        size_t count = kSymbols;
        while (m_lengths[count - 1] == 0) --count;
        return {m_lengths.data(), count};
    }

    /// The bits that these symbols take, without their extra bits.
    uint32_t Cost(const Frequencies& frequencies) const {
        uint32_t bits = 0;
        for (size_t i = 0; i < kSymbols; ++i) bits += frequencies[i] * m_lengths[i];
        return bits;
    }

    void Put(BitWriter& out, unsigned symbol) const { out.Put(m_codes[symbol], m_lengths[symbol]); }

    /// Sends the symbol of `range`, and the extra bits that make `value` of it.
    void Put(BitWriter& out, unsigned symbol, Range range, unsigned value) const {
        const unsigned length = m_lengths[symbol];
        out.Put(m_codes[symbol] | (value - range.base) << length, length + range.extraBits);
    }

private:
    std::array<uint8_t, kSymbols> m_lengths;
    std::array<uint16_t, kSymbols> m_codes{};
};

using LiteralCode = PrefixCode<kLiteralAlphabet>;
using DistanceCode = PrefixCode<kDistanceAlphabet>;

}  // namespace kiv::codec
