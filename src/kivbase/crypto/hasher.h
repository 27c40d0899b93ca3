/// @file
/// SHA-1 over views, and digests as values.
#pragma once

#include <array>

#include "kivbase/crypto/bytes.h"
#include "kivbase/crypto/hex.h"
#include "kivbase/crypto/sha1.h"

namespace kiv::crypto {

using Digest = std::array<uint8_t, kSHA1DigestSize>;

/// One hash, whose state is wiped at the end of its scope.
class Hasher {
public:
    Hasher() { SHA1Init(&m_context); }
    ~Hasher() { Wipe(&m_context, sizeof m_context); }

    Hasher& Add(Bytes bytes) {
        SHA1Update(&m_context, bytes.data(), static_cast<unsigned int>(bytes.size()));
        return *this;
    }

    Hasher& Add(std::string_view text) { return Add(BytesOf(text)); }

    bool IsEmpty() const { return m_context.bitCount == 0; }

    void FinishInto(uint8_t* digest) { SHA1Final(&m_context, digest); }

    Digest Finish() {
        Digest digest;
        FinishInto(digest.data());
        return digest;
    }

private:
    SHA1Context m_context;
};

/// A digest in lower-case digits.
class DigestText {
public:
    static constexpr unsigned int kLength = 2 * kSHA1DigestSize;

    explicit DigestText(const uint8_t* digest) { HexToText(digest, kSHA1DigestSize, m_digits, kLength); }

    std::string_view View() const { return {m_digits, kLength}; }

private:
    char m_digits[kLength];
};

}  // namespace kiv::crypto
