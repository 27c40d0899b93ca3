/// @file
/// Finds earlier occurrences of the bytes at a position, through hash chains over a sliding window.
#pragma once

#include <algorithm>

#include "compress/codec/best_match.h"

namespace kiv::codec {

/// How hard one compression level looks for matches.
struct Effort {
    uint16_t goodLength;  ///< With a match this long in hand, only a quarter of the chain is tried.
    uint16_t lazyLimit;   ///< A match this long is taken without a look at the next position.
    uint16_t niceLength;  ///< A match this long ends the search.
    uint16_t chainLimit;  ///< The most candidates tried.
};

/// The window is a view of the source, never a copy. Positions count from its start and fit in 16 bits;
/// 0 means none, so the window's first byte is never a candidate.
class MatchFinder {
public:
    static constexpr unsigned kSlide = 32768;

    /// The next four positions of a chain, the newest in the low quarter. Each step along a chain waits for
    /// the load before it, so four links to a load walk it four times as fast.
    using Links = uint64_t;
    static constexpr unsigned kLinkBits = 16;
    static constexpr unsigned kLastLinkShift = 3 * kLinkBits;

    void Reset(std::span<const uint8_t> source);

    /// Done with the source, which must still be there. Leaves the finder ready for a quick `Reset`.
    void Finish();

    const uint8_t* At(size_t position) const { return m_window + position; }

    /// The source bytes from `position` on.
    size_t Ahead(size_t position) const { return m_size - position; }

    /// True when a match at `position` might not fit in the window any more.
    bool MustSlide(size_t position) const { return position >= m_slideFrom; }

    /// Moves the window on, which takes `kSlide` off every position.
    void Slide();

    /// Enters a position with at least three bytes ahead. Answers the chain of those with the same hash.
    Links Insert(size_t position) {
        const unsigned hash = HashAt(position);
        const Links chain = m_newest[hash];
        m_older[position % kSlide] = chain;
        m_newest[hash] = chain << kLinkBits | static_cast<Links>(position);
        return chain;
    }

    /// Asks for the chain that a later position will be entered in, which `Insert` would otherwise wait for.
    void AskForChain(size_t position) const {
        if (position + kMinMatch <= m_size) __builtin_prefetch(&m_newest[HashAt(position)], 1);
    }

    /// Enters those of the positions from `first` up to `end` that have three bytes ahead.
    void InsertRange(size_t first, size_t end) {
        end = std::min(end, m_size - (kMinMatch - 1));
        for (size_t position = first; position < end; ++position) Insert(position);
    }

    /// The nearest of the longest matches for `position` on `chain`. Its length is 0
    /// unless it is longer than `toBeat`, which is at least 2.
    Match Search(size_t position, Links chain, unsigned toBeat, const Effort& effort) const {
        const size_t candidate = static_cast<uint16_t>(chain);
        if (candidate == 0 || position - candidate > kMaxDistance || toBeat >= Longest(position)) return {};
        return Walk(position, chain, toBeat, effort);
    }

private:
    static constexpr unsigned kWindowSize = 2 * kSlide;
    static constexpr unsigned kMinAhead = kMaxMatch + kMinMatch + 1;
    static constexpr unsigned kMaxDistance = kSlide - kMinAhead;
    static constexpr unsigned kHashShift = 5;
    static constexpr unsigned kHashes = 1u << kMinMatch * kHashShift;

    unsigned Longest(size_t position) const {
        return static_cast<unsigned>(std::min<size_t>(Ahead(position), kMaxMatch));
    }

    /// The search itself, once the chain's first candidate is known to be in reach. Out of line, because
    /// most positions of data that hardly repeats need no more than the test before it.
    [[gnu::noinline]] Match Walk(size_t position, Links chain, unsigned toBeat, const Effort& effort) const {
        const unsigned longest = Longest(position);
        size_t candidate = static_cast<uint16_t>(chain);
        const size_t tooOld = position > kMaxDistance ? position - kMaxDistance : 0;
        unsigned tries = toBeat >= effort.goodLength ? effort.chainLimit / 4 : effort.chainLimit;
        BestMatch best(m_window, position, toBeat, std::min<unsigned>(effort.niceLength, longest), longest);
        // Answers true when the search ends at the link `shift` bits up in `chain`.
        const auto endsAt = [&](unsigned shift) {
            candidate = static_cast<uint16_t>(chain >> shift);
            return candidate <= tooOld || --tries == 0 || best.Offer(candidate);
        };
        // The next four links are asked for before these four are tried, so that their load, which misses
        // the nearest caches on data that hardly repeats, overlaps the tries.
        const auto askForNext = [&] { __builtin_prefetch(&m_older[(chain >> kLastLinkShift) % kSlide]); };
        askForNext();
        while (!best.Offer(candidate) && !endsAt(kLinkBits) && !endsAt(2 * kLinkBits) &&
               !endsAt(kLastLinkShift)) {
            chain = m_older[candidate % kSlide];
            askForNext();
            candidate = static_cast<uint16_t>(chain);
            if (candidate <= tooOld || --tries == 0) break;
        }
        return best.Get();
    }

    void PlaceWindow(std::span<const uint8_t> rest);

    unsigned HashAt(size_t position) const {
        const uint8_t* bytes = At(position);
        return (bytes[0] << 2 * kHashShift ^ bytes[1] << kHashShift ^ bytes[2]) % kHashes;
    }

    const uint8_t* m_window;
    size_t m_size;  ///< From the window's start to the source's end.
    size_t m_slideFrom;
    bool m_slid;
    bool m_newestEmpty = false;  ///< Whether every chain is already empty, so that `Reset` need not clear.
    std::array<Links, kHashes> m_newest;
    std::array<Links, kSlide> m_older;  ///< By position; written before it is read.
};

}  // namespace kiv::codec
