/*
 * Converts between bytes and pairs of hexadecimal digits, high digit first.
 */
#include "kivbase/crypto/hex.h"

#include "kivbase/text/ascii.h"
#include "kivbase/text/radix.h"

namespace {

constexpr char kDigits[] = "0123456789abcdef";
constexpr int kValueOfA = 10;

// Checks nothing: the caller must pass a hexadecimal digit. For 'f' the result is 'F' - 'A' + 10 =
// 15.
int DigitValue(int8_t c) {
    return c <= '9' ? c - '0' : kiv::ascii::ToUpper(c) - 'A' + kValueOfA;
}

}  // namespace

bool HexToText(const unsigned char* bytes, unsigned int count, char* out, unsigned int outSize) {
    // Halving `outSize` avoids the overflow that doubling `count` could bring.
    if (outSize / 2 < count) return false;
    for (unsigned int i = 0; i < count; ++i) {
        *out++ = kDigits[bytes[i] / kiv::kHexadecimal];
        *out++ = kDigits[bytes[i] % kiv::kHexadecimal];
    }
    return true;
}

// Ignores an odd last digit; `out` needs one byte for each pair.
bool TextToHex(const char* hexText, unsigned char* out) {
    for (; hexText[0] != '\0' && hexText[1] != '\0'; hexText += 2) {
        *out++ =
            static_cast<unsigned char>(DigitValue(hexText[0]) * kiv::kHexadecimal + DigitValue(hexText[1]));
    }
    return true;
}
