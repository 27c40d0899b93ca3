/*
 * Runs Rijndael on blocks of eight 32-bit columns, with lookup tables that combine substitution
 * and mixing. One Transform serves both directions: Forward and Backward supply the tables and row
 * shifts, and the context supplies the round keys. A context must be prepared by the function for
 * its direction, as RijndaelMakeDecryptKey changes and reverses the expanded keys. The CBC
 * functions then combine each block with the cipher block before it.
 */
#include "kivbase/crypto/rijndael.h"

#include <algorithm>
#include <utility>

#include "kivbase/core/little_endian.h"
#include "kivbase/crypto/rijndael_tables.h"

namespace kiv::crypto {
namespace {

using Block = RijndaelContext::Block;

constexpr int kRounds = RijndaelContext::kRounds;
constexpr size_t kColumns = std::tuple_size_v<Block>;

/// A direction of the cipher: its tables, and how many columns further on each row is taken from.
struct Forward {
    static constexpr const RijndaelTables& kTables = kEncryptTables;
    // With eight columns the last two rows move by 3 and 4, and not by 2 and 3 as in AES.
    static constexpr size_t kShifts[kRows] = {0, 1, 3, 4};
};

struct Backward {
    static constexpr const RijndaelTables& kTables = kDecryptTables;
    // Moving on by 7, 5 and 4 columns modulo 8 undoes the moves of 1, 3 and 4.
    static constexpr size_t kShifts[kRows] = {0, kColumns - 1, kColumns - 3, kColumns - 4};
};

// Row 0 is the lowest byte: row 1 of 0x44332211 is 0x22.
constexpr uint8_t RowOf(uint32_t column, int row) {
    return static_cast<uint8_t>(column >> row * kRowBits);
}

/// What one row adds to a new column. The last round does not mix.
template <class Direction, bool kLast, int kRow>
[[gnu::always_inline]] inline uint32_t Term(const Block& state, size_t column) {
    // In Forward, row 2 of new column 6 comes from column (6 + 3) % 8 = 1.
    const uint8_t byte = RowOf(state[(column + Direction::kShifts[kRow]) % kColumns], kRow);
    return kLast ? uint32_t{Direction::kTables.sBox[byte]} << kRow * kRowBits
                 : Direction::kTables.round[kRow][byte];
}

template <class Direction, bool kLast, size_t... kColumn>
[[gnu::always_inline]] inline Block Round(const Block& state, const Block& key,
                                          std::index_sequence<kColumn...>) {
    // Builds a new block, because each new column needs bytes from four columns of the old state.
    return {(Term<Direction, kLast, 0>(state, kColumn) ^ Term<Direction, kLast, 1>(state, kColumn) ^
             Term<Direction, kLast, 2>(state, kColumn) ^ Term<Direction, kLast, 3>(state, kColumn) ^
             key[kColumn])...};
}

Block Xor(Block a, const Block& b) {
    for (size_t column = 0; column < kColumns; ++column) a[column] ^= b[column];
    return a;
}

template <class Direction>
Block Transform(const RijndaelContext& context, const Block& in) {
    constexpr auto kEachColumn = std::make_index_sequence<kColumns>();
    Block state = Xor(in, context.roundKeys[0]);
    for (int round = 1; round < kRounds; ++round) {
        state = Round<Direction, false>(state, context.roundKeys[round], kEachColumn);
    }
    return Round<Direction, true>(state, context.roundKeys[kRounds], kEachColumn);
}

constexpr auto RijndaelEncryptBlock = Transform<Forward>;
constexpr auto RijndaelDecryptBlock = Transform<Backward>;

Block LoadBlock(const uint8_t* bytes) {
    Block block;
    std::memcpy(block.data(), bytes, kCipherBlockSize);
    return block;
}

constexpr bool IsKeySize(size_t bytes) {
    return bytes == 16 || bytes == 24 || bytes == 32;
}

uint32_t SubWord(uint32_t word) {
    uint32_t result = 0;
    for (int row = 0; row < kRows; ++row)
        result |= uint32_t{kEncryptTables.sBox[RowOf(word, row)]} << row * kRowBits;
    return result;
}

uint32_t InvMixColumn(uint32_t column) {
    // The round tables undo a substitution before they mix, so make one for them to undo.
    const uint32_t substituted = SubWord(column);
    uint32_t result = 0;
    for (int row = 0; row < kRows; ++row) result ^= kDecryptTables.round[row][RowOf(substituted, row)];
    return result;
}

}  // namespace

bool RijndaelExpandKey(RijndaelContext& context, Bytes key) {
    if (!IsKeySize(key.size())) return false;
    const size_t keyWords = key.size() / sizeof(uint32_t);
    const auto word = [&context](size_t i) -> uint32_t& {
        return context.roundKeys[i / kColumns][i % kColumns];
    };

    for (size_t i = 0; i < keyWords; ++i) word(i) = LoadLittle<uint32_t>(&key[i * sizeof(uint32_t)]);
    uint8_t roundConstant = 1;
    // Fills 15 * 8 = 120 words, whatever the key size. `place` is `i` modulo `keyWords`, kept
    // without a division.
    for (size_t i = keyWords, place = 0; i < (kRounds + 1) * kColumns; ++i) {
        uint32_t previous = word(i - 1);
        if (place == 0) {
            // Rotating right brings row 1 down to row 0, as row 0 is the lowest byte; the constant
            // then changes row 0 alone.
            previous = SubWord(std::rotr(previous, kRowBits)) ^ roundConstant;
            roundConstant = Multiply(roundConstant, 2);
        } else if (keyWords == kColumns && place == keyWords / 2) {
            // Only 32-byte keys, which have eight words, get this extra substitution, halfway
            // through each run of eight.
            previous = SubWord(previous);
        }
        word(i) = word(i - keyWords) ^ previous;
        if (++place == keyWords) place = 0;
    }
    return true;
}

// The equivalent inverse cipher: with these keys, decrypting has the same shape as encrypting.
bool RijndaelMakeDecryptKey(RijndaelContext& context, Bytes key) {
    if (!RijndaelExpandKey(context, key)) return false;
    // The first and last keys stay as they are: the mixing has to be moved past the keys of rounds
    // 1 to 13 only.
    for (int round = 1; round < kRounds; ++round) {
        for (uint32_t& column : context.roundKeys[round]) column = InvMixColumn(column);
    }
    // Transform starts with key 0, and decrypting must begin with the key that encrypting used
    // last.
    std::reverse(context.roundKeys.begin(), context.roundKeys.end());
    return true;
}

void RijndaelEncryptCbc(const RijndaelContext& context, const uint8_t* in, uint8_t* out, uint32_t count) {
    Block chain{};
    for (; count > 0; --count, in += kCipherBlockSize, out += kCipherBlockSize) {
        chain = RijndaelEncryptBlock(context, Xor(chain, LoadBlock(in)));
        std::memcpy(out, chain.data(), kCipherBlockSize);
    }
}

void RijndaelDecryptCbc(const RijndaelContext& context, const uint8_t* in, uint8_t* out, uint32_t count) {
    Block chain{};
    for (; count > 0; --count, in += kCipherBlockSize, out += kCipherBlockSize) {
        // Kept because writing `out` destroys the input when both are the same buffer, and the
        // next block still needs it.
        const Block cipher = LoadBlock(in);
        const Block plain = Xor(RijndaelDecryptBlock(context, cipher), chain);
        std::memcpy(out, plain.data(), kCipherBlockSize);
        chain = cipher;
    }
}

}  // namespace kiv::crypto
