/// @file
/// The tables of the Rijndael cipher, worked out at compile time from its definition.
///
/// A word is one column of the state, with row 0 in its lowest byte.
#pragma once

#include <array>
#include <bit>

#include "kivbase/core/types.h"

namespace kiv::crypto {

inline constexpr int kRows = 4;
inline constexpr int kRowBits = 8;
inline constexpr int kByteValues = 256;

using SBox = std::array<uint8_t, kByteValues>;
using MixColumn = std::array<uint8_t, kRows>;

/// What one direction of the cipher needs.
struct RijndaelTables {
    SBox sBox{};

    /// For each row, what a byte there adds to its column after substitution and mixing.
    std::array<std::array<uint32_t, kByteValues>, kRows> round{};
};

/// The product in GF(2^8), modulo x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t Multiply(uint8_t a, uint8_t b) {
    constexpr unsigned kPolynomial = 0x11B;
    unsigned product = 0;
    for (unsigned term = a; b != 0; b >>= 1) {
        if (b & 1) product ^= term;
        term <<= 1;
        if (term >= kByteValues) term ^= kPolynomial;
    }
    return static_cast<uint8_t>(product);
}

/// The affine transform of each byte's multiplicative inverse.
constexpr SBox RijndaelBuildSBox() {
    constexpr uint8_t kAffineConstant = 0x63;
    // The powers of 3 run through every byte but 0, and those of its inverse through their inverses.
    constexpr uint8_t kGenerator = 3;
    constexpr uint8_t kGeneratorInverse = 0xF6;
    static_assert(Multiply(kGenerator, kGeneratorInverse) == 1);

    SBox box{kAffineConstant};
    uint8_t value = 1;
    uint8_t inverse = 1;
    do {
        box[value] = inverse ^ std::rotl(inverse, 1) ^ std::rotl(inverse, 2) ^ std::rotl(inverse, 3) ^
                     std::rotl(inverse, 4) ^ kAffineConstant;
        value = Multiply(value, kGenerator);
        inverse = Multiply(inverse, kGeneratorInverse);
    } while (value != 1);
    return box;
}

constexpr SBox Inverted(const SBox& box) {
    SBox inverse{};
    for (int i = 0; i < kByteValues; ++i) inverse[box[i]] = static_cast<uint8_t>(i);
    return inverse;
}

/// `mix` is the first column of the mixing matrix; the others are its rotations.
constexpr RijndaelTables RijndaelBuildRoundTables(const SBox& box, const MixColumn& mix) {
    RijndaelTables tables{box};
    for (int i = 0; i < kByteValues; ++i) {
        uint32_t column = 0;
        for (int row = 0; row < kRows; ++row)
            column |= uint32_t{Multiply(box[i], mix[row])} << row * kRowBits;
        for (int row = 0; row < kRows; ++row) tables.round[row][i] = std::rotl(column, row * kRowBits);
    }
    return tables;
}

inline constexpr RijndaelTables kEncryptTables = RijndaelBuildRoundTables(RijndaelBuildSBox(), {2, 1, 1, 3});
inline constexpr RijndaelTables kDecryptTables =
    RijndaelBuildRoundTables(Inverted(kEncryptTables.sBox), {14, 9, 13, 11});

}  // namespace kiv::crypto
