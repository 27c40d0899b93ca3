/*
 * Prices the gathered block as stored, fixed and dynamic, then writes the cheapest form.
 * Frequencies counted while items are added give the prices, so the items themselves are walked
 * just once, when their data is written. `Flush` ends in `Clear`, which leaves the object ready to
 * gather the next block.
 */
#include "compress/codec/pending_block.h"

#include <numeric>

#include "compress/codec/dynamic_head.h"

namespace kiv::codec {
namespace {

constexpr LiteralCode kFixedLiterals(kFixedLiteralLengths);
constexpr DistanceCode kFixedDistances(kFixedDistanceLengths);

constexpr unsigned kBlockStartBits = 1 + kBlockTypeBits;
constexpr size_t kStoredOverhead = 2 * kStoredLengthBits / kByteBits;

// Rounds up, with the block's three head bits included: 10 bits of data make 13, which take 2
// bytes.
uint32_t BlockBytes(uint32_t bits) {
    return (kBlockStartBits + bits + kByteBits - 1) / kByteBits;
}

// The counts run in step with `ranges`, so `frequencies` must point at the count of the first
// range's symbol.
uint32_t ExtraBits(std::span<const Range> ranges, const uint32_t* frequencies) {
    uint32_t bits = 0;
    for (const Range range : ranges) bits += *frequencies++ * range.extraBits;
    return bits;
}

void StartBlock(BitWriter& out, BlockType type, bool final) {
    out.Put(final, 1);
    out.Put(static_cast<uint32_t>(type), kBlockTypeBits);
}

void WriteStored(BitWriter& out, std::span<const uint8_t> input) {
    out.Align();
    out.Put(static_cast<uint16_t>(input.size()), kStoredLengthBits);
    // The complement follows the length, as deflate demands. Both have 16 bits, so a stored input
    // can be at most 65535 bytes.
    out.Put(static_cast<uint16_t>(~input.size()), kStoredLengthBits);
    out.Align();
    out.PutBytes(input);
}

}  // namespace

void PendingBlock::Clear() {
    m_count = 0;
    m_literalFrequencies.fill(0);
    m_distanceFrequencies.fill(0);
    // The end symbol is sent once per block, so counting it here gives it a code and puts it in
    // the price.
    m_literalFrequencies[kEndOfBlock] = 1;
}

bool PendingBlock::Review(size_t covered) const {
    const uint32_t matches = std::accumulate(m_distanceFrequencies.begin(), m_distanceFrequencies.end(), 0u);
    // Every item is priced at 8 bits, match lengths included. With 4096 items, 1000 of them
    // matches with 6000 extra bits, that is 32768 + 5000 + 6000 bits, or 5471 bytes, so `covered`
    // must be at least 10944.
    const size_t roughBits = m_count * kByteBits + kFixedDistances.Cost(m_distanceFrequencies) +
                             ExtraBits(kDistanceRanges, m_distanceFrequencies.data());
    return matches < m_count / 2 && roughBits / kByteBits < covered / 2;
}

void PendingBlock::Flush(BitWriter& out, std::optional<std::span<const uint8_t>> input, bool final) {
    const auto literals = LiteralCode::Fitting(m_literalFrequencies, kMaxCodeBits);
    const auto distances = DistanceCode::Fitting(m_distanceFrequencies, kMaxCodeBits);
    const DynamicHead head(literals, distances);
    const uint32_t dynamicBytes = BlockBytes(head.Bits() + DataBits(literals, distances));
    const uint32_t fixedBytes = BlockBytes(DataBits(kFixedLiterals, kFixedDistances));

    // A tie goes to the stored form, then to the fixed one, which needs no code tables.
    if (input && input->size() + kStoredOverhead <= std::min(dynamicBytes, fixedBytes)) {
        StartBlock(out, BlockType::Stored, final);
        WriteStored(out, *input);
    } else if (fixedBytes <= dynamicBytes) {
        StartBlock(out, BlockType::Fixed, final);
        WriteData(out, kFixedLiterals, kFixedDistances);
    } else {
        StartBlock(out, BlockType::Dynamic, final);
        head.Write(out);
        WriteData(out, literals, distances);
    }
    if (final) out.Align();
    Clear();
}

uint32_t PendingBlock::DataBits(const LiteralCode& literals, const DistanceCode& distances) const {
    return literals.Cost(m_literalFrequencies) + distances.Cost(m_distanceFrequencies) +
           ExtraBits(kLengthRanges, &m_literalFrequencies[kFirstLengthSymbol]) +
           ExtraBits(kDistanceRanges, m_distanceFrequencies.data());
}

void PendingBlock::WriteData(BitWriter& out, const LiteralCode& literals,
                             const DistanceCode& distances) const {
    BitWriter writer = out;  // a local stays in registers across the stores
    for (const Item item : std::span(m_items).first(m_count)) {
        if (item.distance == 0) {
            literals.Put(writer, item.literalOrLength);
            continue;
        }
        const unsigned lengthCode = kLengthCodeOf[item.literalOrLength];
        const unsigned distanceCode = DistanceCodeOf(item.distance);
        literals.Put(writer, kFirstLengthSymbol + lengthCode, kLengthRanges[lengthCode],
                     item.literalOrLength);
        distances.Put(writer, distanceCode, kDistanceRanges[distanceCode], item.distance);
    }
    literals.Put(writer, kEndOfBlock);
    // Without this copy back, the caller's writer would not know of the bits written through the
    // local.
    out = writer;
}

}  // namespace kiv::codec
