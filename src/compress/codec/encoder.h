/// @file
/// The deflate encoder, which turns one buffer into one codec block.
#pragma once

#include "compress/codec/match_finder.h"
#include "compress/codec/pending_block.h"
#include "kivbase/core/heap.h"

namespace kiv {

/// Holds about 650 KB of tables, so make it with `new` and reuse it. Serves one call at a time, and carries
/// nothing from one to the next: the same source always gives the same block.
class Compress : public KivHeapObject {
public:
    static constexpr int kDefaultLevel = 6;

    /// Levels run from 1, the fastest, to 9.
    explicit Compress(int level = kDefaultLevel);

    /// Answers the block's length, or 0 when it does not fit. Leaves the block's four reserved bytes, and
    /// everything after the block, as they were.
    uint32_t Encode(uint8_t* dst, uint32_t dstCap, const uint8_t* src, uint32_t srcLen);

private:
    void RunGreedy();
    void RunLazy();
    codec::Match InsertAndSearch(size_t position, unsigned toBeat);
    void EndBlockIfDue(size_t position, size_t end);
    void EndBlock(size_t end, bool final);
    size_t SlideIfDue(size_t position);

    int m_level;
    codec::Effort m_effort;
    ptrdiff_t m_blockStart = 0;  ///< A window position; negative once the window has moved past it.
    codec::BitWriter m_out;
    codec::MatchFinder m_finder;
    codec::PendingBlock m_block;
};

}  // namespace kiv
