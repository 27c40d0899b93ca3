#include "compress/codec/block_tables.h"

namespace kiv::codec {
namespace {

using HeadTable = DecodeTable<kHeadAlphabet, kMaxHeadCodeBits, kMaxHeadCodeBits>;

/// `literals` symbols that stand for themselves, and `ranges` from symbol `firstRange` on. The rest is
/// invalid.
template <size_t kSymbols>
constexpr auto Meanings(unsigned literals, unsigned firstRange = 0, std::span<const Range> ranges = {}) {
    std::array<Entry, kSymbols> meanings{};
    for (unsigned i = 0; i < literals; ++i) meanings[i] = Entry::Literal(i);
    for (unsigned i = 0; i < ranges.size(); ++i) meanings[firstRange + i] = Entry::Ranged(ranges[i]);
    return meanings;
}

/// Code-length symbols are numbers, not bytes to put out.
constexpr auto kHeadMeanings = [] {
    std::array<Entry, kHeadAlphabet> meanings{};
    for (unsigned i = 0; i < kHeadAlphabet; ++i) meanings[i] = Entry::Ranged({static_cast<uint16_t>(i), 0});
    return meanings;
}();
constexpr auto kDistanceMeanings = Meanings<kDistanceAlphabet>(0, 0, kDistanceRanges);
constexpr auto kLiteralMeanings = [] {
    auto meanings = Meanings<kLiteralAlphabet>(kEndOfBlock, kFirstLengthSymbol, kLengthRanges);
    meanings[kEndOfBlock] = Entry::EndOfBlock();
    return meanings;
}();

constexpr BlockTables kFixedTables = [] {
    BlockTables tables{};
    tables.literals.Build(kFixedLiteralLengths, kLiteralMeanings);
    tables.distances.Build(kFixedDistanceLengths, kDistanceMeanings);
    return tables;
}();

bool ReadHeadTable(BitReader& in, HeadTable& table) {
    const std::optional<unsigned> count = in.Read(kHeadCodeCount);
    if (!count) return false;
    std::array<uint8_t, kHeadAlphabet> lengths{};
    for (const uint8_t symbol : std::span(kHeadOrder).first(*count)) {
        const std::optional<unsigned> length = in.Read(kHeadLengthBits);
        if (!length) return false;
        lengths[symbol] = static_cast<uint8_t>(*length);
    }
    return table.Build(lengths, kHeadMeanings) == Coverage::Complete;
}

/// Takes one code length, or a run of them, into `lengths` at `done`. False for a run that would pass the end
/// or repeat a length that is not there yet.
bool TakeLengths(unsigned symbol, unsigned repeats, std::span<uint8_t> lengths, size_t& done) {
    if (symbol < kRepeatPrevious) {
        lengths[done++] = static_cast<uint8_t>(symbol);
        return true;
    }
    if (repeats > lengths.size() - done) return false;
    if (symbol == kRepeatPrevious && done == 0) return false;
    const uint8_t length = symbol == kRepeatPrevious ? lengths[done - 1] : 0;
    std::fill_n(&lengths[done], repeats, length);
    done += repeats;
    return true;
}

/// A code of at most 7 bits and at most 7 bits of repeats.
constexpr unsigned kMaxLengthItemBits = kMaxHeadCodeBits + RepeatRange(kManyZeros).extraBits;
constexpr unsigned kItemsPerRefill = BitReader::kRefillBits / kMaxLengthItemBits;

bool ReadLengths(BitReader& in, const HeadTable& table, std::span<uint8_t> lengths) {
    size_t done = 0;
    // While a whole word of input is left, one refill serves several items without a look at the end.
    while (done < lengths.size() && in.BytesUnread() >= sizeof(uint64_t)) {
        in.RefillFromWord();
        for (unsigned item = 0; item < kItemsPerRefill && done < lengths.size(); ++item) {
            const Entry entry = table.First(in.Peek());
            if (entry.IsRare()) return false;
            const unsigned symbol = in.TakeValue(entry);
            const unsigned repeats =
                symbol < kRepeatPrevious ? 0 : in.TakeValue(Entry::Ranged(RepeatRange(symbol)));
            if (!TakeLengths(symbol, repeats, lengths, done)) return false;
        }
    }
    while (done < lengths.size()) {
        const Entry entry = in.Find(table);
        if (entry.IsRare()) return false;
        const unsigned symbol = in.TakeValue(entry);
        std::optional<unsigned> repeats = 0;
        if (symbol >= kRepeatPrevious) repeats = in.Read(RepeatRange(symbol));
        if (!repeats || !TakeLengths(symbol, *repeats, lengths, done)) return false;
    }
    return true;
}

}  // namespace

const BlockTables& FixedTables() {
    return kFixedTables;
}

bool ReadDynamicTables(BitReader& in, BlockTables& tables) {
    const std::optional<unsigned> literals = in.Read(kLiteralCount);
    const std::optional<unsigned> distances = in.Read(kDistanceCount);
    HeadTable head;
    if (!literals || !distances || !ReadHeadTable(in, head)) return false;

    std::array<uint8_t, kLiteralAlphabet + kDistanceAlphabet> store;
    const std::span<uint8_t> lengths = std::span(store).first(*literals + *distances);
    if (!ReadLengths(in, head, lengths)) return false;
    if (tables.literals.Build(lengths.first(*literals), kLiteralMeanings) != Coverage::Complete) return false;

    const Coverage coverage = tables.distances.Build(lengths.last(*distances), kDistanceMeanings);
    return coverage == Coverage::Empty ? *literals == kFirstLengthSymbol
                                       : coverage != Coverage::Oversubscribed;
}

}  // namespace kiv::codec
