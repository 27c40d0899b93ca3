/// @file
/// The lookup tables through which the decoder reads prefix codes.
#pragma once

#include <algorithm>
#include <utility>

#include "compress/codec/canonical_code.h"

namespace kiv::codec {

/// All that the decoder needs to know about one symbol, in one word:
///
///     31          30 ... 16   15     14    13 ... 8    7 ... 0
///     literal     value       rare   end   code bits   code bits + extra bits, or a link's mark
///
/// The low byte is all that a bit reader subtracts from its count, and 64-bit shift instructions read both
/// counts without any masking. A literal's value is its low byte. A link is never dropped, so its low byte
/// may mark it.
class Entry {
public:
    constexpr Entry() = default;

    static constexpr Entry Literal(unsigned value) { return Entry(kLiteral | value << kValueShift); }
    static constexpr Entry Ranged(Range range) {
        return Entry(range.extraBits | unsigned{range.base} << kValueShift);
    }
    static constexpr Entry EndOfBlock() { return Entry(kRare | kEnd); }
    static constexpr Entry Invalid() { return Entry(kRare); }

    /// Stands for all the long codes that begin alike, whose own table is at `index`.
    static constexpr Entry Link(unsigned index) { return Entry(kRare | kLink | index << kValueShift); }

    constexpr Entry WithCodeBits(unsigned bits) const { return Entry(m_word + bits + (bits << kCodeShift)); }

    constexpr bool IsLiteral() const { return m_word & kLiteral; }
    constexpr bool IsEndOfBlock() const { return m_word & kEnd; }
    constexpr bool IsLink() const { return m_word & kLink; }

    /// Neither a literal nor a range.
    constexpr bool IsRare() const { return m_word & kRare; }

    constexpr unsigned Value() const { return m_word >> kValueShift; }
    constexpr unsigned CodeBits() const { return m_word >> kCodeShift & kCodeMask; }
    constexpr unsigned TotalBits() const { return m_word & kCountMask; }

    /// The whole word, whose low byte counts the bits that the symbol takes.
    constexpr uint32_t Word() const { return m_word; }

private:
    static constexpr uint32_t kCountMask = 0xFF;
    static constexpr uint32_t kCodeMask = 0x3F;
    static constexpr uint32_t kLink = 0x80;
    static constexpr uint32_t kEnd = 0x4000;
    static constexpr uint32_t kRare = 0x8000;
    static constexpr uint32_t kLiteral = 0x80000000;
    static constexpr unsigned kCodeShift = 8;
    static constexpr unsigned kValueShift = 16;

    constexpr explicit Entry(uint32_t word) : m_word(word) {}

    uint32_t m_word = kRare;
};

/// A first table indexed by the next `kWidth` bits, and small second ones for the codes longer than that.
template <size_t kSymbols, unsigned kWidth, unsigned kMaxBits = kMaxCodeBits>
class DecodeTable {
public:
    static constexpr unsigned kFirstBits = kWidth;

    /// `meanings` gives each symbol's entry. An oversubscribed code leaves the table unusable; the patterns
    /// that an incomplete one does not use are invalid.
    constexpr Coverage Build(std::span<const uint8_t> lengths, const std::array<Entry, kSymbols>& meanings) {
        CanonicalCode canonical(lengths);
        const Coverage coverage = canonical.GetCoverage();
        if (coverage == Coverage::Oversubscribed) return coverage;

        // The first table starts with one entry and doubles for each length, repeating the shorter codes.
        const SymbolsByLength symbols(lengths);
        unsigned used = kFirstSize;
        m_entries[0] = Entry::Invalid();
        for (unsigned bits = 1; bits <= kMaxBits; ++bits) {
            const size_t half = size_t{1} << (bits - 1);
            if (bits <= kWidth) std::copy_n(m_entries.begin(), half, m_entries.begin() + half);
            for (unsigned symbol = symbols.first[bits]; symbol != kSymbols; symbol = symbols.next[symbol]) {
                const uint32_t code = canonical.TakeCode(bits);
                const Entry entry = meanings[symbol].WithCodeBits(bits);
                if (bits <= kWidth) {
                    m_entries[code] = entry;
                } else {
                    EnterLongCode(code, bits, entry, used);
                }
            }
        }
        return coverage;
    }

    /// The entry for the code that `bits` begin with, or a link.
    Entry First(uint64_t bits) const { return m_entries[bits % kFirstSize]; }

    Entry Follow(Entry link, uint64_t bits) const {
        return m_entries[link.Value() + (bits >> kWidth) % kSecondSize];
    }

    /// Never a link.
    Entry Find(uint64_t bits) const {
        const Entry entry = First(bits);
        return entry.IsLink() ? Follow(entry, bits) : entry;
    }

private:
    static constexpr unsigned kFirstSize = 1u << kWidth;
    static constexpr unsigned kSecondSize = 1u << (kMaxBits - kWidth);

    /// Canonical codes leave no gaps, so every second table but the last is full and holds two codes or more.
    static constexpr size_t kSecondTables = kMaxBits > kWidth ? (kSymbols + 1) / 2 : 0;

    /// For each length a list of its symbols, in rising order and ended by `kSymbols`.
    struct SymbolsByLength {
        constexpr explicit SymbolsByLength(std::span<const uint8_t> lengths) {
            first.fill(kSymbols);
            for (auto symbol = static_cast<uint16_t>(lengths.size()); symbol-- > 0;) {
                next[symbol] = std::exchange(first[lengths[symbol]], symbol);
            }
        }

        std::array<uint16_t, kMaxBits + 1> first{};
        std::array<uint16_t, kSymbols> next{};
    };

    /// `used` counts the entries that the tables have taken so far.
    constexpr void EnterLongCode(uint32_t code, unsigned bits, Entry entry, unsigned& used) {
        Entry& link = m_entries[code % kFirstSize];
        if (!link.IsLink()) {
            link = Entry::Link(used);
            std::fill_n(&m_entries[used], kSecondSize, Entry::Invalid());
            used += kSecondSize;
        }
        Entry* second = &m_entries[link.Value()];
        for (size_t i = code >> kWidth; i < kSecondSize; i += size_t{1} << (bits - kWidth)) second[i] = entry;
    }

    std::array<Entry, kFirstSize + kSecondTables * kSecondSize> m_entries;
};

using LiteralTable = DecodeTable<kLiteralAlphabet, 11>;
using DistanceTable = DecodeTable<kDistanceAlphabet, 9>;

/// The two codes of a block.
struct BlockTables {
    LiteralTable literals;
    DistanceTable distances;
};

}  // namespace kiv::codec
