/// @file
/// The bit layouts of UTF-8 and UTF-16, one character at a time.
#pragma once

#include "kivbase/core/types.h"

namespace kiv::utf16 {

inline constexpr char32_t kFirstHigh = 0xD800;
inline constexpr char32_t kFirstLow = 0xDC00;
inline constexpr char32_t kPastLow = 0xE000;
inline constexpr char32_t kFirstPaired = 0x10000;
inline constexpr char32_t kLastCodePoint = 0x10FFFF;
inline constexpr int kSurrogateBits = 10;

constexpr bool IsSurrogate(char32_t c) {
    return c >= kFirstHigh && c < kPastLow;
}

constexpr bool IsHigh(char32_t c) {
    return c >= kFirstHigh && c < kFirstLow;
}

constexpr bool IsLow(char32_t c) {
    return c >= kFirstLow && c < kPastLow;
}

constexpr char32_t Join(char32_t high, char32_t low) {
    return ((high - kFirstHigh) << kSurrogateBits) + (low - kFirstLow) + kFirstPaired;
}

constexpr KivWChar HighOf(char32_t c) {
    return static_cast<KivWChar>(kFirstHigh + ((c - kFirstPaired) >> kSurrogateBits));
}

constexpr KivWChar LowOf(char32_t c) {
    return static_cast<KivWChar>(kFirstLow + c % (1U << kSurrogateBits));
}

}  // namespace kiv::utf16

namespace kiv::utf8 {

inline constexpr int kMaxLength = 4;
inline constexpr int kContinuationBits = 6;
inline constexpr uint8_t kContinuationMark = 0x80;
inline constexpr uint8_t kContinuationPayload = 0x3F;

constexpr bool IsContinuation(char byte) {
    return (static_cast<uint8_t>(byte) & ~kContinuationPayload) == kContinuationMark;
}

/// The length of the character that `lead` starts; 0 when it can start none.
constexpr int LeadLength(char lead) {
    const auto byte = static_cast<uint8_t>(lead);
    if (byte < 0x80) return 1;  // 0xxxxxxx
    if (byte < 0xC0) return 0;  // 10xxxxxx
    if (byte < 0xE0) return 2;  // 110xxxxx
    if (byte < 0xF0) return 3;  // 1110xxxx
    return byte < 0xF8 ? 4 : 0;
}

/// The bytes of the character at `text`: what its lead byte says, but ending at the terminator and after
/// `room` bytes. 0 at the end of the text and on a byte that can start no character.
constexpr size_t CharLength(const char* text, size_t room = kMaxLength) {
    if (room == 0) return 0;
    const auto wanted = static_cast<size_t>(LeadLength(*text));
    size_t length = 0;
    while (length < wanted && length < room && text[length] != '\0') ++length;
    return length;
}

constexpr int EncodedLength(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < utf16::kFirstPaired ? 3 : 4;
}

/// Writes the `EncodedLength` bytes of `c` and returns their end. A surrogate is written as any other value.
constexpr char* Encode(char32_t c, char* out) {
    const auto continuation = [c](int following) {
        return static_cast<char>(kContinuationMark |
                                 ((c >> following * kContinuationBits) & kContinuationPayload));
    };
    switch (EncodedLength(c)) {
        case 1: *out++ = static_cast<char>(c); return out;
        case 2: *out++ = static_cast<char>(0xC0 | c >> kContinuationBits); break;
        case 3:
            *out++ = static_cast<char>(0xE0 | c >> 2 * kContinuationBits);
            *out++ = continuation(1);
            break;
        default:
            *out++ = static_cast<char>(0xF0 | c >> 3 * kContinuationBits);
            *out++ = continuation(2);
            *out++ = continuation(1);
    }
    *out++ = continuation(0);
    return out;
}

/// The value of a well-formed character of 2 to 4 bytes.
constexpr char32_t Decode(const char* text, int length) {
    char32_t value = static_cast<uint8_t>(text[0]) & (0x7F >> length);
    for (int i = 1; i < length; ++i) value = value << kContinuationBits | (text[i] & kContinuationPayload);
    return value;
}

/// The terminated UTF-8 form of one character.
struct Character {
    constexpr Character() = default;
    constexpr explicit Character(char32_t c) { Encode(c, text); }

    char text[kMaxLength + 1] = {};
};

}  // namespace kiv::utf8
