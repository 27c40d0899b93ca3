/// @file
/// Takes bits from a buffer, lowest bit first, and never reads outside it.
#pragma once

#include <optional>

#include "compress/codec/decode_table.h"
#include "kivbase/core/little_endian.h"

// GCC declares the builtins of an instruction set once a pragma has named it, and takes them in a function
// that is only ever inlined into one built for that set. Clang takes them in no such function.
#if !defined(__clang__)
#pragma GCC push_options
#pragma GCC target("bmi2")
#pragma GCC pop_options
#endif

namespace kiv::codec {

/// The bits of `bits` below the count in the low byte of `count`. `kOneInstruction` takes them with BMI2's
/// instruction, which the compiler does not find in the mask by itself, for code that only runs where the
/// processor has it.
template <bool kOneInstruction>
[[gnu::always_inline]] inline uint64_t LowBits(uint64_t bits, uint32_t count) {
#if !defined(__clang__)
    if constexpr (kOneInstruction) return __builtin_ia32_bzhi_di(bits, count);
#endif
    return bits & ((uint64_t{1} << static_cast<uint8_t>(count)) - 1);
}

/// The word of bits may hold more than is counted: above the counted bits lie the next ones of the input,
/// or zeros. Refilling ORs the same bits over them, so they do no harm, and lookups may use them. Only the
/// low byte of the count is kept up to date, so that dropping a symbol subtracts its entry as it stands.
class BitReader {
public:
    /// The bits that are counted after a refill, at least, unless the input runs out.
    static constexpr unsigned kRefillBits = 56;

    explicit BitReader(std::span<const uint8_t> input) : m_next(input.data()), m_end(m_next + input.size()) {}

    // Without checks, for the fast loop

    size_t BytesUnread() const { return m_end - m_next; }

    /// Where reading has got to.
    const uint8_t* Next() const { return m_next; }

    /// Needs eight unread bytes, and takes at most seven. Afterwards all 64 bits of the word are real.
    void RefillFromWord() {
        m_bits |= LoadLittle<uint64_t>(m_next) << (m_count & kShiftMask);
        m_next += (kRefillBits + kByteBits - 1 - Count()) / kByteBits;
        m_count |= kRefillBits;
    }

    uint64_t Peek() const { return m_bits; }

    /// Drops the bits of a symbol and of its extra bits.
    void Drop(Entry entry) {
        m_bits >>= entry.Word() & kShiftMask;
        m_count -= entry.Word();
    }

    /// Drops a symbol with its extra bits, and answers their sum with its base. `kWideShifts` takes the bits
    /// with BMI2's one instruction, in code that only runs where the processor has it.
    template <bool kWideShifts = false>
    [[gnu::always_inline]] unsigned TakeValue(Entry entry) {
        const uint64_t taken = LowBits<kWideShifts>(m_bits, entry.Word());
        Drop(entry);
        return entry.Value() + static_cast<unsigned>(taken >> entry.CodeBits());
    }

    // With checks: these answer nothing when the input holds too few bits

    /// Looks the next symbol up without dropping it; missing bits count as zeros.
    template <class Table>
    Entry Find(const Table& table) {
        Refill();
        const Entry entry = table.Find(m_bits);
        return entry.TotalBits() <= Count() ? entry : Entry::Invalid();
    }

    std::optional<unsigned> Read(Range range) {
        Refill();
        if (range.extraBits > Count()) return std::nullopt;
        return TakeValue(Entry::Ranged(range));
    }

    std::optional<unsigned> Read(uint8_t count) { return Read(Range{0, count}); }

    /// Skips to the next byte boundary, and takes whole bytes from there. Null when there are too few.
    const uint8_t* ReadBytes(size_t count) {
        m_next -= Count() / kByteBits;
        m_bits = m_count = 0;
        if (count > BytesUnread()) return nullptr;
        m_next += count;
        return m_next - count;
    }

private:
    static constexpr unsigned kShiftMask = 63;

    unsigned Count() const { return static_cast<uint8_t>(m_count); }

    void Refill() {
        if (BytesUnread() >= sizeof(uint64_t)) return RefillFromWord();
        for (m_count = Count(); m_count < kRefillBits && m_next != m_end; m_count += kByteBits) {
            m_bits |= uint64_t{*m_next++} << m_count;
        }
    }

    const uint8_t* m_next;
    const uint8_t* m_end;
    uint64_t m_bits = 0;
    uint32_t m_count = 0;  ///< In the low byte, at most 63.
};

}  // namespace kiv::codec
