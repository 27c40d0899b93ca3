/*
 * Computes SHA-1 over input that may arrive in parts of any size. SHA1Init must come first, then
 * SHA1Update as often as needed, then SHA1Final, which pads the message by calling SHA1Update
 * itself. Whole blocks are compressed straight from the caller's data where possible, and an
 * incomplete one waits in the context. After SHA1Final the context must be initialised again
 * before it serves another message.
 */
#include "kivbase/crypto/sha1.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <utility>

#include "kivbase/crypto/hasher.h"
#include "kivbase/text/bounded_text.h"

namespace {

constexpr int kStateWords = 5;
constexpr int kBlockWords = 16;
constexpr int kRounds = 80;
constexpr int kRoundsPerStage = 20;
constexpr uint32_t kInitialState[kStateWords] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
constexpr uint32_t kStageConstants[] = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};
constexpr uint8_t kEndMark = 0x80;

/// More than the frame of `CompressBlocks`.
constexpr size_t kStackBytesToWipe = 512;

uint32_t LoadBig(const uint8_t* bytes) {
    // The casts keep a first byte of 0x80 or more from being shifted into the sign of an int.
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

template <class Number>
void StoreBig(uint8_t* bytes, Number value) {
    for (size_t i = sizeof value; i > 0; --i, value >>= CHAR_BIT) bytes[i - 1] = static_cast<uint8_t>(value);
}

template <int kStage>
constexpr uint32_t Mix(uint32_t b, uint32_t c, uint32_t d) {
    if constexpr (kStage == 0) return d ^ (b & (c ^ d));        // b chooses between c and d
    // The two terms never share a set bit, so adding them equals joining them with OR.
    if constexpr (kStage == 2) return (b & c) + (d & (b ^ c));  // the majority
    return b ^ c ^ d;
}

/// `w` holds the latest 16 words of the schedule. Where the standard moves the five variables along after
/// each round, their names move here.
template <int kRound>
[[gnu::always_inline]] inline void Round(uint32_t* v, uint32_t* w, const uint8_t* block) {
    // Until it is overwritten, this slot holds the word from 16 rounds before. Round 20 combines
    // slots 1, 12, 6 and 4.
    uint32_t& word = w[kRound % kBlockWords];
    if constexpr (kRound < kBlockWords) {
        word = LoadBig(block + kRound * sizeof word);
    } else {
        word = std::rotl(w[(kRound - 3) % kBlockWords] ^ w[(kRound - 8) % kBlockWords] ^
                             w[(kRound - 14) % kBlockWords] ^ word,
                         1);
    }
    constexpr int kStage = kRound / kRoundsPerStage;
    // `a` is v[0] in round 0 and v[4] in round 1, which is where round 0 stored its sum as `e`. As
    // 80 is a multiple of 5, the names are back in place after the last round.
    constexpr int kFirst = kRounds - kRound;
    const uint32_t a = v[kFirst % kStateWords];
    uint32_t& b = v[(kFirst + 1) % kStateWords];
    const uint32_t c = v[(kFirst + 2) % kStateWords];
    const uint32_t d = v[(kFirst + 3) % kStateWords];
    uint32_t& e = v[(kFirst + 4) % kStateWords];
    // Must come before the rotation of `b`, whose old value Mix needs.
    e += std::rotl(a, 5) + Mix<kStage>(b, c, d) + kStageConstants[kStage] + word;
    b = std::rotl(b, 30);
}

template <int... kRound>
[[gnu::noinline]] void CompressBlocks(uint32_t* state, const uint8_t* block, size_t count,
                                      std::integer_sequence<int, kRound...>) {
    for (; count > 0; --count, block += kSHA1BlockSize) {
        uint32_t v[kStateWords] = {state[0], state[1], state[2], state[3], state[4]};
        uint32_t w[kBlockWords];
        (Round<kRound>(v, w, block), ...);
#pragma GCC unroll 5
        for (int i = 0; i < kStateWords; ++i) state[i] += v[i];
    }
}

/// Overwrites the stack where the function called just before had its frame.
[[gnu::noinline]] void WipeStack() {
    uint8_t frame[kStackBytesToWipe];
    kiv::crypto::Wipe(frame, sizeof frame);
}

/// Leaves nothing of the message, which may be a key, on the stack.
void Compress(SHA1Context& context, const uint8_t* blocks, size_t count) {
    if (count == 0) return;
    CompressBlocks(context.state, blocks, count, std::make_integer_sequence<int, kRounds>());
    WipeStack();
}

}  // namespace

void SHA1Init(SHA1Context* context) {
    *context = {};
    std::copy_n(kInitialState, kStateWords, context->state);
}

void SHA1Update(SHA1Context* context, const unsigned char* data, unsigned int length) {
    // Widened first, as the bit count of 512 MiB no longer fits in 32 bits.
    context->bitCount += uint64_t{length} * CHAR_BIT;
    if (context->used > 0) {
        // With 50 bytes waiting, 100 new ones give 14 to fill the block, 64 that are compressed in
        // place and 22 that wait.
        const unsigned int taken = std::min(length, kSHA1BlockSize - context->used);
        std::copy_n(data, taken, context->block + context->used);
        context->used += taken;
        if (context->used < kSHA1BlockSize) return;
        Compress(*context, context->block, 1);
        data += taken;
        length -= taken;
    }
    Compress(*context, data, length / kSHA1BlockSize);
    context->used = length % kSHA1BlockSize;
    std::copy_n(data + (length - context->used), context->used, context->block);
}

void SHA1Final(SHA1Context* context, unsigned char* digest) {
    // The end mark, zeros, and the message's length in the last eight bytes of a block.
    constexpr unsigned int kLengthBytes = sizeof context->bitCount;
    uint8_t padding[kSHA1BlockSize + kLengthBytes] = {kEndMark};
    // From 1 to 64, so there is room for the end mark. With 3 bytes waiting it is 53, and 3 + 53 +
    // 8 = 64; with 56 it is 64, and the padding runs into a second block.
    const unsigned int filler = kSHA1BlockSize - (context->used + kLengthBytes) % kSHA1BlockSize;
    // Stored before the update below, which adds the padding to the count.
    StoreBig(padding + filler, context->bitCount);
    SHA1Update(context, padding, filler + kLengthBytes);

    // With a null `digest` the hash is finished but not written out.
    for (int i = 0; digest && i < kStateWords; ++i)
        StoreBig(digest + i * sizeof(uint32_t), context->state[i]);
}

void SHA1_HASH(const char* text, unsigned char* digest) {
    kiv::crypto::Hasher().Add(kiv::BoundedText(text)).FinishInto(digest);
}
