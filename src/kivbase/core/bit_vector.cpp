/*
 * Packs bits into 32-bit words held by TVector, with bit 0 the lowest bit of word 0. Set, Clear,
 * Or and And each pass a lambda to one word walker, which clips the run to the stored words. Sizes
 * round up to whole words, so a vector made for 33 bits has 64 that can be set and tested.
 */
#include "kivbase/core/bit_vector.h"

#include <string_view>

namespace {

constexpr uint32_t kWordBits = 32;

uint32_t WordsFor(uint64_t bits) {
    return static_cast<uint32_t>((bits + kWordBits - 1) / kWordBits);
}

/// Gives `visit` each of the vector's words that the run touches, with the run's mask in it, until it
/// answers false. True when it never did.
template <class Words, class Visit>
bool ForEachWord(Words& words, uint32_t first, uint32_t count, Visit visit) {
    const uint64_t end = std::min(uint64_t{first} + count, uint64_t{words.Count()} * kWordBits);
    for (uint64_t bit = first; bit < end;) {
        const uint64_t width = std::min(kWordBits - bit % kWordBits, end - bit);
        // Shifted in 64 bits because width can be 32. A run of 5 from bit 30 gives 0xC0000000 in
        // word 0, then 0x7 in word 1.
        const auto mask = static_cast<uint32_t>(((uint64_t{1} << width) - 1) << bit % kWordBits);
        if (!visit(words.Data()[bit / kWordBits], mask)) return false;
        bit += width;
    }
    return true;
}

}  // namespace

CBitVector::CBitVector(uint32_t bits, bool value) {
    SetChunkSize(WordsFor(bits));
    SetSize(bits, value);
}

CBitVector::CBitVector(const char* text)
    : CBitVector(text ? static_cast<uint32_t>(std::strlen(text)) : 0, false) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const std::string_view digits = text ? text : "";
    uint32_t bit = 0;
    // Read backwards, so the last character is bit 0; white space takes no position. "1 01" sets
    // bits 0 and 2.
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit == '1') Set(bit);
        if (kWhiteSpace.find(*digit) == std::string_view::npos) ++bit;
    }
}

void CBitVector::SetSize(uint32_t bits, bool value) {
    const uint32_t words = WordsFor(bits);
    // Leaves before the count changes, so that it cannot exceed the storage.
    if (!TVector::SetSize(words) && words > Capacity()) return;
    SetDefault(value ? kAllSet : 0);
    SetCount(words);
    Fill(Default());
}

void CBitVector::Set(uint32_t first, uint32_t count) {
    ForEachWord(*this, first, count, [](KivULong& word, uint32_t mask) {
        word |= mask;
        return true;
    });
}

void CBitVector::Clear(uint32_t first, uint32_t count) {
    ForEachWord(*this, first, count, [](KivULong& word, uint32_t mask) {
        word &= ~mask;
        return true;
    });
}

bool CBitVector::Or(uint32_t first, uint32_t count) const {
    return !ForEachWord(*this, first, count, [](uint32_t word, uint32_t mask) { return (word & mask) == 0; });
}

bool CBitVector::And(uint32_t first, uint32_t count) const {
    // The walker clips silently, so a run past the last word must be refused here. An empty run is
    // false too.
    return count > 0 && WordsFor(uint64_t{first} + count) <= Count() &&
           ForEachWord(*this, first, count,
                       [](uint32_t word, uint32_t mask) { return (word & mask) == mask; });
}
