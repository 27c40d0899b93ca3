/// @file
/// Decodes one raw deflate stream straight into its destination.
#pragma once

#include "compress/codec/bit_reader.h"

namespace kiv::codec {

class Inflater {
public:
    /// The two buffers must not overlap.
    Inflater(std::span<const uint8_t> input, std::span<uint8_t> output)
        : m_in(input), m_begin(output.data()), m_out(m_begin), m_end(m_begin + output.size()) {}

    /// Decodes up to the end of the final block, with `scratch` for the dynamic codes. False when the stream
    /// is damaged or cut short, or does not fit. Bytes of the output after those written keep their values.
    [[nodiscard]] bool Run(BlockTables& scratch);

    size_t Written() const { return m_out - m_begin; }

private:
    enum class Progress { More, BlockEnded, Damaged };

    size_t Room() const { return m_end - m_out; }

    bool ReadBlock(BlockType type, BlockTables& scratch);
    bool CopyStored();
    bool DecodeData(const BlockTables& tables);
    Progress DecodeStretch(const BlockTables& tables, bool wideShifts);
    /// The fast loop, built for every processor and for those with wider shift instructions. Both stop once
    /// `out` reaches `stop`, which must leave room for one more pass.
    Progress DecodeFast(const BlockTables& tables, const uint8_t* stop);
    Progress DecodeFastWithWideShifts(const BlockTables& tables, const uint8_t* stop);
    template <bool kWideShifts>
    [[gnu::always_inline]] Progress DecodeFastLoop(const BlockTables& tables, const uint8_t* stop);
    Progress DecodeOneItem(const BlockTables& tables);

    BitReader m_in;
    uint8_t* m_begin;
    uint8_t* m_out;
    uint8_t* m_end;
};

}  // namespace kiv::codec
