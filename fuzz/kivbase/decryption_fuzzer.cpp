// Decryption of any bytes and any text, and the round trip through both forms.

#include <algorithm>
#include <string>
#include <vector>

#include "kivbase/core/heap.h"
#include "kivbase/crypto/encryption.h"
#include "kivbase/crypto/hex.h"
#include "kivbase/text/ustring.h"
#include "support/fuzzer.h"

using kiv::fuzz::Require;

namespace {

// Checks that decryption judges arbitrary bytes consistently and that encryption can be undone.
// DecryptAnything uses a null key and tries the input as cipher text, raw and in digits, then as
// the digits themselves. RoundTrip encrypts the input and decrypts the result. The two share no
// state, and each gets 1 to 4096 bytes.
constexpr size_t kBlockSize = 32;
constexpr size_t kMaxInput = 4096;

/// Takes the bytes for a cipher text, raw and as digits, and for the digits themselves.
void DecryptAnything(const uint8_t* data, size_t size) {
    uint8_t* out = nullptr;
    unsigned int length = 0;
    const bool accepted = DecryptData(data, size, &out, &length, nullptr, 0);
    const kiv::HeapArray<uint8_t> plain(out);
    Require(accepted == (out != nullptr), "only success hands out a block");
    // The first comparison keeps the unsigned difference from wrapping. Of 64 bytes, a length of
    // 32 to 63 passes.
    Require(!accepted || (length < size && size - length <= kBlockSize), "the data end in the last block");

    std::string digits(2 * size, '#');
    HexToText(data, size, digits.data(), digits.size());
    std::vector<char> text(size + 1);
    Require(DecryptString(digits.c_str(), text.data(), text.size(), nullptr, 0) == accepted,
            "both forms are judged alike");

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<char> few(size / 2 + 1, '#');
    if (DecryptString(KIVustring(input), few.data(), few.size(), nullptr, 0)) {
        // An odd last byte is left out: of 5 bytes, the first 4 must be digits. If all are digits,
        // the answer is npos, which passes.
        Require(input.find_first_not_of("0123456789abcdefABCDEF") >= size / 2 * 2, "only digits decrypt");
    } else {
        Require(std::ranges::count(few, '#') == std::ssize(few), "a failure writes nothing");
    }
}

/// The input's first bytes are also the key.
void RoundTrip(const uint8_t* data, size_t size) {
    // Gives 16, 24 or 32. For 40 bytes, 40 % 3 is 1, so the key is the first 24; an input shorter
    // than its key size goes with a null key.
    const unsigned int keySize = 16 + size % 3 * 8;
    const uint8_t* key = size >= keySize ? data : nullptr;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // A full last block brings one more: 31 bytes get 64 digits, 32 bytes get 128.
    std::string digits(2 * kBlockSize * (size / kBlockSize + 1), '#');
    Require(EncryptString(KIVustring(input), digits.data(), digits.size(), key, keySize), "a text encrypts");
    std::vector<char> back(size + 1);
    Require(DecryptString(digits.c_str(), back.data(), back.size(), key, keySize), "its digits decrypt");
    Require(input == std::string_view(back.data(), size), "it comes back unchanged");
}

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > kMaxInput) return 0;
    DecryptAnything(data, size);
    RoundTrip(data, size);
    return 0;
}
