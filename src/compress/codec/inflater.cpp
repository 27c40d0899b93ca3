#include "compress/codec/inflater.h"

#include "compress/codec/block_tables.h"
#include "compress/codec/match_copy.h"
#include "kivbase/os/processor.h"

namespace kiv::codec {
namespace {

/// The most literals that one pass of the fast loop takes before it refills.
constexpr unsigned kLiteralsPerPass = 4;
static_assert((kLiteralsPerPass + 1) * LiteralTable::kFirstBits <= BitReader::kRefillBits);

/// A match takes at most 15 + 5 bits for its length and 15 + 13 for its distance. The word still holds the
/// bits for the next lookup after that, though not all of them are counted.
constexpr unsigned kMaxMatchBits = 48;
static_assert(kMaxMatchBits <= BitReader::kRefillBits && kMaxMatchBits + LiteralTable::kFirstBits <= 64);

/// One pass writes at most its literals, one match and that copy's spill.
constexpr size_t kPassOutput = kLiteralsPerPass + kMaxMatch + kCopySpill;

/// One pass refills at most twice, and the loop once before its first pass.
constexpr size_t kPassInput = 3 * sizeof(uint64_t);

/// How much the fast loop decodes between two looks at its room.
constexpr size_t kStretch = 4096;

}  // namespace

bool Inflater::Run(BlockTables& scratch) {
    for (;;) {
        const std::optional<unsigned> final = m_in.Read(1);
        const std::optional<unsigned> type = m_in.Read(kBlockTypeBits);
        if (!final || !type || !ReadBlock(static_cast<BlockType>(*type), scratch)) return false;
        if (*final) return true;
    }
}

bool Inflater::ReadBlock(BlockType type, BlockTables& scratch) {
    switch (type) {
        case BlockType::Stored: return CopyStored();
        case BlockType::Fixed: return DecodeData(FixedTables());
        case BlockType::Dynamic: return ReadDynamicTables(m_in, scratch) && DecodeData(scratch);
    }
    return false;
}

bool Inflater::CopyStored() {
    const uint8_t* head = m_in.ReadBytes(2 * sizeof(uint16_t));
    if (!head) return false;
    const auto length = LoadLittle<uint16_t>(head);
    const auto complement = LoadLittle<uint16_t>(head + sizeof length);
    const uint8_t* bytes = m_in.ReadBytes(length);
    if ((length ^ complement) != UINT16_MAX || !bytes || length > Room()) return false;
    m_out = std::copy_n(bytes, length, m_out);
    return true;
}

bool Inflater::DecodeData(const BlockTables& tables) {
    Progress progress = Progress::More;
    const bool wideShifts = os::HasWideShifts();
    while (progress == Progress::More && Room() > kPassOutput && m_in.BytesUnread() >= kPassInput) {
        progress = DecodeStretch(tables, wideShifts);
    }
    while (progress == Progress::More) progress = DecodeOneItem(tables);
    return progress == Progress::BlockEnded;
}

/// The fast loop spills past what it has decoded, and nobody knows where the stream will end. Callers may
/// pass a larger buffer than they need, so what lay there is kept aside and put back.
Inflater::Progress Inflater::DecodeStretch(const BlockTables& tables, bool wideShifts) {
    const size_t stretch = std::min(kStretch, Room() - kPassOutput);
    const uint8_t* start = m_out;
    std::array<uint8_t, kStretch + kPassOutput> before;
    std::memcpy(before.data(), start, stretch + kPassOutput);
    const uint8_t* const stop = start + stretch;
    const Progress progress = wideShifts ? DecodeFastWithWideShifts(tables, stop) : DecodeFast(tables, stop);
    std::memcpy(m_out, &before[m_out - start], kCopySpill);
    return progress;
}

Inflater::Progress Inflater::DecodeFast(const BlockTables& tables, const uint8_t* stop) {
    return DecodeFastLoop<false>(tables, stop);
}

[[gnu::target("bmi2")]] Inflater::Progress Inflater::DecodeFastWithWideShifts(const BlockTables& tables,
                                                                              const uint8_t* stop) {
    return DecodeFastLoop<true>(tables, stop);
}

/// Checks its room once a pass. Each pass begins with a full word of bits and its first entry looked up,
/// so that neither the refill nor the copy of a match holds up the next lookup.
template <bool kWideShifts>
inline Inflater::Progress Inflater::DecodeFastLoop(const BlockTables& tables, const uint8_t* stop) {
    // Locals stay in registers, whereas any byte written might be one of the members.
    BitReader in = m_in;
    uint8_t* out = m_out;
    const uint8_t* const begin = m_begin;
    const uint8_t* const lastPassInput = m_in.Next() + m_in.BytesUnread() - kPassInput;
    const auto leave = [&](Progress progress) {
        m_in = in;
        m_out = out;
        return progress;
    };

    in.RefillFromWord();
    Entry entry = tables.literals.First(in.Peek());
    const auto putLiteral = [&] {
        *out++ = static_cast<uint8_t>(entry.Value());
        in.Drop(entry);
        entry = tables.literals.First(in.Peek());
    };

    do {
        if (entry.IsLiteral()) {
            putLiteral();
            if (entry.IsLiteral()) putLiteral();
            if (entry.IsLiteral()) putLiteral();
            if (entry.IsLiteral()) putLiteral();
            in.RefillFromWord();
            if (entry.IsLiteral()) continue;
        }
        if (entry.IsRare()) [[unlikely]] {
            if (entry.IsLink()) entry = tables.literals.Follow(entry, in.Peek());
            if (entry.IsLiteral()) {
                putLiteral();
                in.RefillFromWord();
                continue;
            }
            if (entry.IsRare()) {
                in.Drop(entry);
                return leave(entry.IsEndOfBlock() ? Progress::BlockEnded : Progress::Damaged);
            }
        }

        const size_t length = in.TakeValue<kWideShifts>(entry);
        entry = tables.distances.First(in.Peek());
        if (entry.IsRare()) [[unlikely]] {
            entry = tables.distances.Find(in.Peek());
            if (entry.IsRare()) return leave(Progress::Damaged);
        }
        const size_t distance = in.TakeValue<kWideShifts>(entry);
        entry = tables.literals.First(in.Peek());
        in.RefillFromWord();

        if (distance > static_cast<size_t>(out - begin)) [[unlikely]]
            return leave(Progress::Damaged);
        CopyMatch(out, length, distance);
        out += length;
    } while (out < stop && in.Next() <= lastPassInput);
    return leave(Progress::More);
}

/// The careful way, for the ends of the input and the output.
Inflater::Progress Inflater::DecodeOneItem(const BlockTables& tables) {
    const Entry first = m_in.Find(tables.literals);
    const size_t value = m_in.TakeValue(first);
    if (first.IsRare()) return first.IsEndOfBlock() ? Progress::BlockEnded : Progress::Damaged;
    if (first.IsLiteral()) {
        if (Room() == 0) return Progress::Damaged;
        *m_out++ = static_cast<uint8_t>(value);
        return Progress::More;
    }

    const Entry second = m_in.Find(tables.distances);
    const size_t distance = m_in.TakeValue(second);
    if (second.IsRare() || distance > Written() || value > Room()) return Progress::Damaged;
    uint8_t* const end = m_out + value;
    for (uint8_t* out = m_out; out != end; ++out) *out = *(out - distance);
    m_out = end;
    return Progress::More;
}

}  // namespace kiv::codec
