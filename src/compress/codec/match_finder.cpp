#include "compress/codec/match_finder.h"

namespace kiv::codec {

void MatchFinder::Reset(std::span<const uint8_t> source) {
    m_newest.fill(0);
    PlaceWindow(source);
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
