/// @file
/// What RFC 1951 fixes for the encoder and the decoder alike.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kiv::codec {

enum class BlockType : uint32_t { Stored, Fixed, Dynamic };

inline constexpr unsigned kByteBits = 8;
inline constexpr unsigned kBlockTypeBits = 2;
inline constexpr unsigned kStoredLengthBits = 16;

inline constexpr unsigned kMinMatch = 3;
inline constexpr unsigned kMaxMatch = 258;
inline constexpr unsigned kMaxCodeBits = 15;

/// A repeat of earlier bytes.
struct Match {
    unsigned length;
    unsigned distance;
};

/// The literal/length alphabet: the bytes, the end of the block, the lengths, and two that must not occur.
inline constexpr unsigned kEndOfBlock = 256;
inline constexpr unsigned kFirstLengthSymbol = 257;
inline constexpr unsigned kLengthCodes = 29;
inline constexpr unsigned kLiteralAlphabet = 288;

/// The distance alphabet also ends in two symbols that must not occur.
inline constexpr unsigned kDistanceCodes = 30;
inline constexpr unsigned kDistanceAlphabet = 32;

/// A symbol that stands for `base` plus the value of the extra bits after it.
struct Range {
    uint16_t base;
    uint8_t extraBits;

    constexpr unsigned Last() const { return base + (1u << extraBits) - 1; }
};

/// Adjoining ranges from `base` on: two groups without extra bits, then one bit more for each group.
template <size_t kCount>
constexpr std::array<Range, kCount> DoublingRanges(unsigned base, unsigned groupSize) {
    std::array<Range, kCount> ranges{};
    for (unsigned i = 0; i < kCount; ++i) {
        const unsigned group = i / groupSize;
        ranges[i] = {static_cast<uint16_t>(base), static_cast<uint8_t>(group == 0 ? 0 : group - 1)};
        base = ranges[i].Last() + 1;
    }
    return ranges;
}

inline constexpr auto kDistanceRanges = DoublingRanges<kDistanceCodes>(1, 2);
inline constexpr auto kLengthRanges = [] {
    auto ranges = DoublingRanges<kLengthCodes>(kMinMatch, 4);
    ranges.back() = {kMaxMatch, 0};
    return ranges;
}();

/// The head of a dynamic block begins with three counts, then gives the code for the code lengths.
inline constexpr Range kLiteralCount{kFirstLengthSymbol, 5};
inline constexpr Range kDistanceCount{1, 5};
inline constexpr Range kHeadCodeCount{4, 4};
inline constexpr unsigned kHeadAlphabet = 19;
inline constexpr unsigned kHeadLengthBits = 3;
inline constexpr unsigned kMaxHeadCodeBits = 7;
inline constexpr std::array<uint8_t, kHeadAlphabet> kHeadOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                  11, 4,  12, 3, 13, 2, 14, 1, 15};

/// The three symbols of that code that stand for runs, and their repeat counts.
inline constexpr unsigned kRepeatPrevious = 16;
inline constexpr unsigned kFewZeros = 17;
inline constexpr unsigned kManyZeros = 18;

constexpr Range RepeatRange(unsigned symbol) {
    constexpr Range kRepeats[] = {{3, 2}, {3, 3}, {11, 7}};
    return kRepeats[symbol - kRepeatPrevious];
}

inline constexpr auto kFixedLiteralLengths = [] {
    std::array<uint8_t, kLiteralAlphabet> lengths{};
    for (unsigned i = 0; i < lengths.size(); ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    return lengths;
}();

inline constexpr auto kFixedDistanceLengths = [] {
    std::array<uint8_t, kDistanceAlphabet> lengths{};
    lengths.fill(5);
    return lengths;
}();

}  // namespace kiv::codec
