/// @file
/// Rijndael with 256-bit blocks, in CBC mode from an all-zero initialisation vector.
///
/// This is not AES, whose blocks have 128 bits: no AES library, instruction or test vector applies.
#pragma once

#include <array>

#include "kivbase/crypto/bytes.h"

namespace kiv::crypto {

inline constexpr uint32_t kCipherBlockSize = 32;

/// The round keys of one direction, wiped at the end of their scope.
struct RijndaelContext {
    /// With this block size, the same for every key size.
    static constexpr int kRounds = 14;

    using Block = std::array<uint32_t, kCipherBlockSize / sizeof(uint32_t)>;

    ~RijndaelContext() { Wipe(&roundKeys, sizeof roundKeys); }

    std::array<Block, kRounds + 1> roundKeys;
};

/// Each prepares a context for its direction. False unless the key has 16, 24 or 32 bytes.
[[nodiscard]] bool RijndaelExpandKey(RijndaelContext& context, Bytes key);
[[nodiscard]] bool RijndaelMakeDecryptKey(RijndaelContext& context, Bytes key);

/// Each transforms `count` blocks. `out` may be `in`.
void RijndaelEncryptCbc(const RijndaelContext& context, const uint8_t* in, uint8_t* out, uint32_t count);
void RijndaelDecryptCbc(const RijndaelContext& context, const uint8_t* in, uint8_t* out, uint32_t count);

}  // namespace kiv::crypto
