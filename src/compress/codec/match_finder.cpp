#include "compress/codec/match_finder.h"

namespace kiv::codec {

namespace {

/// A source up to this long empties the chains it entered faster than the whole table is cleared: small
/// blocks would otherwise spend most of their time clearing it.
constexpr size_t kMostEmptiedOneByOne = 4096;

}  // namespace

void MatchFinder::Reset(std::span<const uint8_t> source) {
    if (!m_newestEmpty) m_newest.fill(0);
    m_newestEmpty = m_slid = false;
    PlaceWindow(source);
}

void MatchFinder::Finish() {
    // A window that never slid holds the whole source, and only its positions were entered.
    if (m_slid || m_size > kMostEmptiedOneByOne) return;
    for (size_t position = 0; position + kMinMatch <= m_size; ++position) m_newest[HashAt(position)] = 0;
    m_newestEmpty = true;
}

void MatchFinder::Slide() {
    // A position in the window's upper half loses its top bit, and any other becomes 0.
    constexpr Links kTopBits = 0x8000'8000'8000'8000;
    static_assert(kSlide == 0x8000 && kLinkBits == 16);
    const auto rebase = [](auto& table) {
        for (Links& links : table) {
            const Links upper = links & kTopBits;
            links &= upper - (upper >> (kLinkBits - 1));
        }
    };
    rebase(m_newest);
    rebase(m_older);
    m_slid = true;
    PlaceWindow({At(kSlide), Ahead(kSlide)});
}

void MatchFinder::PlaceWindow(std::span<const uint8_t> rest) {
    m_window = rest.data();
    m_size = rest.size();
    // The window slides once its upper half holds all that can be reached, and runs short of bytes ahead.
    constexpr size_t kEarliest = kSlide + kMaxDistance;
    m_slideFrom = m_size < kWindowSize ? kEarliest : kEarliest + 1;
}

}  // namespace kiv::codec
