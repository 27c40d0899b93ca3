/// @file
/// Standard strings as the bytes that the crypto functions take and give.
#pragma once

#include <string>

#include "kivbase/crypto/hex.h"
#include "kivbase/crypto/sha1.h"

namespace kiv::test {

inline const uint8_t* In(const std::string& bytes) {
    return reinterpret_cast<const uint8_t*>(bytes.data());
}

inline uint8_t* Out(std::string& bytes) {
    return reinterpret_cast<uint8_t*>(bytes.data());
}

inline std::string Hex(const std::string& bytes) {
    std::string digits(2 * bytes.size(), '#');
    HexToText(In(bytes), bytes.size(), digits.data(), digits.size());
    return digits;
}

inline std::string Unhex(const std::string& digits) {
    std::string bytes(digits.size() / 2, '#');
    TextToHex(digits.c_str(), Out(bytes));
    return bytes;
}

/// The digest of `message`, fed `step` bytes at a time.
inline std::string Sha1(const std::string& message, size_t step = 4096) {
    SHA1Context context;
    SHA1Init(&context);
    for (size_t i = 0; i < message.size(); i += step) {
        SHA1Update(&context, In(message) + i, std::min(step, message.size() - i));
    }
    std::string digest(kSHA1DigestSize, '#');
    SHA1Final(&context, Out(digest));
    return digest;
}

/// Bytes with no short period, among them zeros, line ends and end-of-text marks.
inline std::string Varied(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

}  // namespace kiv::test
