#include "compress/codec/encoder.h"

#include "compress/codec/block_format.h"
#include "compress/codec/safe_source.h"
#include "compress/compression.h"

namespace kiv {

using namespace codec;

namespace {

/// From level 1 on.
constexpr Effort kEfforts[] = {
    {4, 4, 8, 4},      {4, 5, 16, 8},     {4, 6, 32, 32},       {4, 4, 16, 16},       {8, 16, 32, 32},
    {8, 16, 128, 128}, {8, 32, 128, 256}, {32, 128, 258, 1024}, {32, 258, 258, 4096},
};

constexpr int kFirstReviewingLevel = 3;
constexpr int kFirstLazyLevel = 4;

/// From farther away than this, the shortest match costs more than its three literals.
constexpr unsigned kMaxShortDistance = 4096;

/// How far ahead the chain of a position is asked for: far enough for a load that misses the nearest
/// caches to arrive, near enough that the cache still holds it.
constexpr size_t kChainsAskedAhead = 16;

}  // namespace

Compress::Compress(int level) : m_level(level), m_effort(kEfforts[level - 1]) {}

uint32_t Compress::Encode(uint8_t* dst, uint32_t dstCap, const uint8_t* src, uint32_t srcLen) {
    if (dstCap <= kBlockHeadSize) return 0;
    const SafeSource source({src, srcLen}, {dst, dstCap});
    if (!source) return kCompNoMemoryToEncode;
    m_out = BitWriter({dst + kBlockHeadSize, dstCap - kBlockHeadSize});
    m_finder.Reset(source.Bytes());
    m_block.Clear();
    m_blockStart = 0;
    m_level < kFirstLazyLevel ? RunGreedy() : RunLazy();
    m_finder.Finish();

    StoreLittle(dst, kBlockMethodDeflate);
    return m_out.Overflowed() ? 0 : static_cast<uint32_t>(kBlockHeadSize + m_out.Size());
}

inline Match Compress::InsertAndSearch(size_t position, unsigned toBeat) {
    if (m_finder.Ahead(position) < kMinMatch) return {};
    m_finder.AskForChain(position + kChainsAskedAhead);
    const MatchFinder::Links chain = m_finder.Insert(position);
    if (toBeat >= m_effort.lazyLimit) return {};
    return m_finder.Search(position, chain, std::max(toBeat, kMinMatch - 1), m_effort);
}

/// Takes every match as it comes, and does not index the inside of long ones.
void Compress::RunGreedy() {
    size_t position = 0;
    while (m_finder.Ahead(position) > 0) {
        const size_t start = position;
        const Match match = InsertAndSearch(start, 0);
        if (match.length == 0) {
            m_block.AddLiteral(*m_finder.At(position++));
        } else {
            m_block.AddMatch(match);
            position += match.length;
            if (match.length <= m_effort.lazyLimit) m_finder.InsertRange(start + 1, position);
        }
        EndBlockIfDue(start, position);
        position = SlideIfDue(position);
    }
    EndBlock(position, true);
}

/// Holds each match back for one byte, and drops it for a literal if a longer one begins there.
void Compress::RunLazy() {
    size_t position = 0;
    bool holding = false;  // whether the byte before `position` is still to be sent
    Match held{};          // the match that begins at that byte, if any
    while (m_finder.Ahead(position) > 0) {
        const size_t start = position;
        Match match = InsertAndSearch(start, held.length);
        if (match.length == kMinMatch && match.distance > kMaxShortDistance) match = {};

        if (held.length > match.length) {
            m_block.AddMatch(held);
            position += held.length - 1;
            m_finder.InsertRange(start + 1, position);
            EndBlockIfDue(start, position);
            holding = false;
        } else {
            if (holding) {
                m_block.AddLiteral(*m_finder.At(start - 1));
                EndBlockIfDue(start, start);
            }
            ++position;
            holding = true;
        }
        held = match;
        position = SlideIfDue(position);
    }
    if (holding) m_block.AddLiteral(*m_finder.At(position - 1));
    EndBlock(position, true);
}

/// After an item that was chosen at `position` and takes the block up to `end`.
inline void Compress::EndBlockIfDue(size_t position, size_t end) {
    const bool reviews = m_level >= kFirstReviewingLevel;
    if (m_block.IsFull() || (reviews && m_block.IsWorthEnding(position - m_blockStart))) EndBlock(end, false);
}

void Compress::EndBlock(size_t end, bool final) {
    // A block that lies within the window is also short enough for a stored block's 16-bit length.
    std::optional<std::span<const uint8_t>> input;
    if (m_blockStart >= 0) input.emplace(m_finder.At(m_blockStart), m_finder.At(end));
    m_block.Flush(m_out, input, final);
    m_blockStart = static_cast<ptrdiff_t>(end);
}

/// Answers `position` as the window now counts it.
inline size_t Compress::SlideIfDue(size_t position) {
    if (!m_finder.MustSlide(position)) return position;
    m_finder.Slide();
    m_blockStart -= MatchFinder::kSlide;
    return position - MatchFinder::kSlide;
}

}  // namespace kiv
