/*
 * Turns the code lengths of a block's two codes into run symbols, fits a third code to those, and
 * sizes or writes the result. The constructor, `Bits` and `Write` walk the same runs through
 * `ForEachSymbol`, so the fitted code has counted each symbol that is sent later.
 */
#include "compress/codec/dynamic_head.h"

#include <algorithm>

namespace kiv::codec {
namespace {

/// Sends as much of a run as `symbol` can; answers what is left.
template <class Visit>
unsigned VisitRepeats(unsigned symbol, unsigned run, Visit& visit) {
    const Range range = RepeatRange(symbol);
    while (run >= range.base) {
        const unsigned repeats = std::min(run, range.Last());
        visit(symbol, repeats);
        run -= repeats;
    }
    return run;
}

template <class Visit>
void VisitRun(unsigned length, unsigned run, Visit& visit) {
    if (length == 0) {
        // The symbol for longer runs goes first: 140 zeros become one `kManyZeros` for 138 and two
        // plain zeros, as 2 are too few for `kFewZeros`.
        run = VisitRepeats(kFewZeros, VisitRepeats(kManyZeros, run, visit), visit);
    } else {
        // A repeat needs a length before it, so the first goes out plain: eight 5s become a 5, a
        // repeat of 6 and another 5.
        visit(length, 1);
        run = VisitRepeats(kRepeatPrevious, run - 1, visit);
    }
    for (; run > 0; --run) visit(length, 1);
}

/// A plain length is a run of one.
Range RangeOf(unsigned symbol) {
    return symbol < kRepeatPrevious ? Range{1, 0} : RepeatRange(symbol);
}

void PutCount(BitWriter& out, Range range, size_t count) {
    out.Put(static_cast<uint32_t>(count - range.base), range.extraBits);
}

}  // namespace

template <class Visit>
void DynamicHead::ForEachSymbol(Visit visit) const {
    // Each list starts a new run, so no repeat crosses from the literal lengths into the distance
    // lengths.
    for (const std::span<const uint8_t> lengths : {m_literalLengths, m_distanceLengths}) {
        for (auto run = lengths.begin(); run != lengths.end();) {
            const auto end =
                std::find_if(run, lengths.end(), [run](uint8_t length) { return length != *run; });
            VisitRun(*run, static_cast<unsigned>(end - run), visit);
            run = end;
        }
    }
}

DynamicHead::DynamicHead(const LiteralCode& literals, const DistanceCode& distances)
    : m_literalLengths(literals.UsedLengths()),
      m_distanceLengths(distances.UsedLengths()),
      m_code(FitHeadCode()) {}

// Runs during construction and reads both spans, so `m_code` must stay declared after them.
DynamicHead::HeadCode DynamicHead::FitHeadCode() const {
    HeadCode::Frequencies frequencies{};
    ForEachSymbol([&](unsigned symbol, unsigned) { ++frequencies[symbol]; });
    return HeadCode::Fitting(frequencies, kMaxHeadCodeBits);
}

unsigned DynamicHead::CountHeadLengths() const {
    // Zero lengths at the end of `kHeadOrder` are dropped, but at least four stay, because the
    // count is sent less its base of 4.
    unsigned count = kHeadAlphabet;
    while (count > kHeadCodeCount.base && m_code.LengthOf(kHeadOrder[count - 1]) == 0) --count;
    return count;
}

uint32_t DynamicHead::Bits() const {
    uint32_t bits = kLiteralCount.extraBits + kDistanceCount.extraBits + kHeadCodeCount.extraBits +
                    kHeadLengthBits * CountHeadLengths();
    ForEachSymbol(
        [&](unsigned symbol, unsigned) { bits += m_code.LengthOf(symbol) + RangeOf(symbol).extraBits; });
    return bits;
}

void DynamicHead::Write(BitWriter& out) const {
    const unsigned headLengths = CountHeadLengths();
    PutCount(out, kLiteralCount, m_literalLengths.size());
    PutCount(out, kDistanceCount, m_distanceLengths.size());
    PutCount(out, kHeadCodeCount, headLengths);
    for (unsigned i = 0; i < headLengths; ++i) out.Put(m_code.LengthOf(kHeadOrder[i]), kHeadLengthBits);
    ForEachSymbol(
        [&](unsigned symbol, unsigned repeats) { m_code.Put(out, symbol, RangeOf(symbol), repeats); });
}

}  // namespace kiv::codec
