/// @file
/// The head of a dynamic deflate block, which describes the block's two codes.
#pragma once

#include "compress/codec/prefix_code.h"

namespace kiv::codec {

class DynamicHead {
public:
    /// The codes must outlive the head.
    DynamicHead(const LiteralCode& literals, const DistanceCode& distances);

    uint32_t Bits() const;
    void Write(BitWriter& out) const;

private:
    using HeadCode = PrefixCode<kHeadAlphabet>;

    /// Calls `visit(symbol, repeats)` for the run-length form of both lists of lengths.
    template <class Visit>
    void ForEachSymbol(Visit visit) const;

    HeadCode FitHeadCode() const;
    unsigned CountHeadLengths() const;

    std::span<const uint8_t> m_literalLengths;
    std::span<const uint8_t> m_distanceLengths;
    HeadCode m_code;
};

}  // namespace kiv::codec
