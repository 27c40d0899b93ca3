/// @file
/// SHA-1 (FIPS 180-1), HMAC-SHA-1 (RFC 2104) and a checksum of two texts. Any thread may call.
///
/// SHA-1 finds damage, but an attacker can make collisions in it.
#pragma once

#include "kivbase/core/types.h"

class KIVustring;

inline constexpr unsigned int kSHA1DigestSize = 20;
inline constexpr unsigned int kSHA1BlockSize = 64;

/// One hash in progress, for one thread at a time.
struct SHA1Context {
    uint64_t bitCount;
    uint32_t state[5];
    uint32_t used;  ///< The bytes waiting in `block`.
    unsigned char block[kSHA1BlockSize];
};

extern "C" {

KIVBASE_API void SHA1Init(SHA1Context* context);
KIVBASE_API void SHA1Update(SHA1Context* context, const unsigned char* data, unsigned int length);

/// Writes the 20-byte digest, unless `digest` is null. Only `SHA1Init` may follow.
KIVBASE_API void SHA1Final(SHA1Context* context, unsigned char* digest);

/// The digest of a text, without its terminator.
KIVBASE_API void SHA1_HASH(const char* text, unsigned char* digest);

/// A new block of 41 bytes, which the caller frees with `Mem_Free`: the 20 raw bytes of the MAC, then a zero
/// byte. Null when there is no memory.
KIVBASE_API unsigned char* HMAC_SHA1(const char* key, const char* message);

/// Whether `HMAC_SHA1` gives the seven results of RFC 2202.
KIVBASE_API bool HMAC_SHA1_TestCases();

/// 40 lower-case digits: the SHA-1 of the build setting `KIV_CHECKSUM_PREFIX` and the first 251 bytes of the
/// two texts joined. False, with `out` unchanged, when a text is null or there is no memory.
KIVBASE_API bool GetSimpleKivChecksum(KIVustring& out, const char* first, const char* second);
}
