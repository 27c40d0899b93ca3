#include "compress/package/crc32.h"

#include <immintrin.h>
#include <zlib.h>

#include "kivbase/os/processor.h"

namespace kiv::xpds {
namespace {

// The CRC takes the bytes for one long polynomial over two elements, the first bit the highest term, and
// answers the remainder of it times x^32 by the generator. The first bit of a byte is its lowest, so a word
// of bytes holds its terms in reverse. Instead of dividing, a word of sixteen bytes is moved on past the
// bytes after it by two multiplies with remainders of powers of x, which keeps what it stands for modulo
// the generator; the last word left is then as good as all the bytes before it.

constexpr uint64_t kGenerator = 0x1'04C1'1DB7;  // highest term first

constexpr size_t kWordBytes = 16;
constexpr size_t kWords = 4;  // folded side by side, so that their multiplies overlap
constexpr size_t kRowBytes = kWords * kWordBytes;

/// x^power modulo the generator, reversed into the high half of a 64-bit word. A carry-less multiply of two
/// reversed halves gives their product times x, reversed.
constexpr uint64_t ReversedPowerOfX(unsigned power) {
    uint64_t remainder = 1;
    for (unsigned i = 0; i < power; ++i) {
        remainder <<= 1;
        if (remainder >> 32) remainder ^= kGenerator;
    }
    uint64_t reversed = 0;
    for (unsigned bit = 0; bit < 32; ++bit) reversed |= (remainder >> bit & 1) << (63 - bit);
    return reversed;
}

/// What moves a word on by `bits`: its first half, the terms H x^64, becomes H (x^(63 + bits) mod G) x, and
/// its second half, L, becomes L (x^(bits - 1) mod G) x.
struct Fold {
    uint64_t firstHalf;
    uint64_t secondHalf;
};

constexpr Fold FoldBy(unsigned bits) {
    return {ReversedPowerOfX(bits + 63), ReversedPowerOfX(bits - 1)};
}

constexpr Fold kPastRow = FoldBy(kRowBytes * 8);
constexpr Fold kPastWord = FoldBy(kWordBytes * 8);

inline __m128i Multipliers(Fold fold) {
    return _mm_set_epi64x(static_cast<int64_t>(fold.secondHalf), static_cast<int64_t>(fold.firstHalf));
}

inline __m128i LoadWord(const uint8_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

/// Moves `word` on past the word at `next`, and adds that one.
[[gnu::target("pclmul")]] inline __m128i FoldInto(__m128i word, __m128i fold, __m128i next) {
    const __m128i firstHalf = _mm_clmulepi64_si128(word, fold, 0x00);
    const __m128i secondHalf = _mm_clmulepi64_si128(word, fold, 0x11);
    return _mm_xor_si128(_mm_xor_si128(firstHalf, secondHalf), next);
}

/// `size` is a multiple of a word, and at least a row.
[[gnu::target("pclmul")]] uint32_t FoldWords(uint32_t crc, const uint8_t* bytes, size_t size) {
    static_assert(kWords == 4);
    // zlib's value is the register inverted, and a register is as good as those bits added to the first
    // bytes.
    __m128i word0 = _mm_xor_si128(LoadWord(bytes), _mm_cvtsi32_si128(static_cast<int>(~crc)));
    __m128i word1 = LoadWord(bytes + kWordBytes);
    __m128i word2 = LoadWord(bytes + 2 * kWordBytes);
    __m128i word3 = LoadWord(bytes + 3 * kWordBytes);

    size_t done = kRowBytes;
    for (const __m128i pastRow = Multipliers(kPastRow); done + kRowBytes <= size; done += kRowBytes) {
        const uint8_t* row = bytes + done;
        word0 = FoldInto(word0, pastRow, LoadWord(row));
        word1 = FoldInto(word1, pastRow, LoadWord(row + kWordBytes));
        word2 = FoldInto(word2, pastRow, LoadWord(row + 2 * kWordBytes));
        word3 = FoldInto(word3, pastRow, LoadWord(row + 3 * kWordBytes));
    }
    const __m128i pastWord = Multipliers(kPastWord);
    __m128i word = FoldInto(FoldInto(FoldInto(word0, pastWord, word1), pastWord, word2), pastWord, word3);
    for (; done < size; done += kWordBytes) word = FoldInto(word, pastWord, LoadWord(bytes + done));

    // The CRC of the last word from a clear register, which zlib starts from the inverse of its value.
    uint8_t last[kWordBytes];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(last), word);
    return static_cast<uint32_t>(crc32(~0u, last, kWordBytes));
}

}  // namespace

uint32_t Crc32(uint32_t crc, std::span<const uint8_t> bytes) {
    size_t folded = 0;
    if (bytes.size() >= kRowBytes && os::HasCarrylessMultiply()) {
        folded = bytes.size() / kWordBytes * kWordBytes;
        crc = FoldWords(crc, bytes.data(), folded);
    }
    return static_cast<uint32_t>(crc32(crc, bytes.data() + folded, static_cast<uInt>(bytes.size() - folded)));
}

}  // namespace kiv::xpds
