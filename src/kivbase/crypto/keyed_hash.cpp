// The hashes that take a key or a prefix: HMAC-SHA-1 with its self-test, and the checksum.

#include <algorithm>

#include "kivbase/core/heap.h"
#include "kivbase/crypto/hasher.h"
#include "kivbase/crypto/settings.h"
#include "kivbase/text/bounded_text.h"
#include "kivbase/text/ustring.h"

using namespace kiv::crypto;
using kiv::BoundedText;

namespace {

constexpr uint8_t kInnerPad = 0x36;
constexpr uint8_t kOuterPad = 0x5C;
constexpr uint32_t kMacBufferSize = 41;
constexpr int64_t kMaxChecksumTextBytes = 251;

/// The hash of the key, brought to the size of a block and masked with `pad`, followed by `message`.
Digest HashUnderKey(Bytes key, uint8_t pad, Bytes message) {
    std::array<uint8_t, kSHA1BlockSize> block{};
    // A key above 64 bytes is replaced by its 20-byte digest, and a shorter one is copied as it
    // is. Either way the rest of the block stays zero, and is masked too.
    if (key.size() > block.size()) {
        Hasher().Add(key).FinishInto(block.data());
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }
    for (uint8_t& byte : block) byte ^= pad;
    const Digest digest = Hasher().Add(block).Add(message).Finish();
    // The mask is a fixed constant, so the masked block would still reveal the key.
    Wipe(&block, sizeof block);
    return digest;
}

/// A terminated text of one repeated byte.
template <uint8_t kByte, size_t kCount>
constexpr auto kRepeated = [] {
    // The extra element stays zero and ends the text, as HMAC_SHA1 takes no lengths.
    std::array<char, kCount + 1> text{};
    std::fill_n(text.begin(), kCount, static_cast<char>(kByte));
    return text;
}();

// `mac` must be in lower-case digits, since Passes compares it with a DigestText.
struct TestCase {
    const char* key;
    const char* message;
    std::string_view mac;
};

// The two keys of 80 bytes exceed the hash's block and exercise the branch that shortens the key;
// the others are copied.
constexpr TestCase kRfc2202Cases[] = {
    {kRepeated<0x0B, 20>.data(), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
    {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
    {kRepeated<0xAA, 20>.data(), kRepeated<0xDD, 50>.data(), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
    {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19",
     kRepeated<0xCD, 50>.data(), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
    {kRepeated<0x0C, 20>.data(), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
    {kRepeated<0xAA, 80>.data(), "Test Using Larger Than Block-Size Key - Hash Key First",
     "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
    {kRepeated<0xAA, 80>.data(), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
     "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
};

bool Passes(const TestCase& test) {
    // Owns the block that HMAC_SHA1 allocated. A failed allocation counts as a failed test.
    const kiv::HeapArray<uint8_t> mac(HMAC_SHA1(test.key, test.message));
    return mac && DigestText(mac.get()).View() == test.mac;
}

}  // namespace

// The inner hash covers the message and the outer one the inner digest, both under the same key
// with different masks. The caller owns the result, whose first 20 bytes are the digest, or gets
// null when the allocation fails.
unsigned char* HMAC_SHA1(const char* key, const char* message) {
    const Bytes keyBytes = BytesOf(BoundedText(key));
    const Digest inner = HashUnderKey(keyBytes, kInnerPad, BytesOf(BoundedText(message)));
    const Digest outer = HashUnderKey(keyBytes, kOuterPad, inner);

    auto* result = static_cast<unsigned char*>(Mem_Calloc(kMacBufferSize, 1));
    if (result) std::copy(outer.begin(), outer.end(), result);
    return result;
}

bool HMAC_SHA1_TestCases() {
    return std::all_of(std::begin(kRfc2202Cases), std::end(kRfc2202Cases), Passes);
}

bool GetSimpleKivChecksum(KIVustring& out, const char* first, const char* second) {
    if (!first || !second) return false;
    const std::string_view head = BoundedText(first, kMaxChecksumTextBytes);
    // Both texts share one limit: a first text of 200 bytes leaves 51 for the second.
    const std::string_view tail = BoundedText(second, kMaxChecksumTextBytes - std::ssize(head));
    const Digest digest = Hasher().Add(kChecksumPrefix).Add(head).Add(tail).Finish();
    return out.assign(DigestText(digest.data()).View());
}
