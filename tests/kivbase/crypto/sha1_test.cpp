/*
 * Checks SHA-1, HMAC-SHA1 and the simple checksum against fixed digests, feeding messages of many
 * lengths in steps of different sizes. Raw results are compared as hex text, and Mac takes over
 * the heap block that HMAC_SHA1 returns.
 */
#include "kivbase/crypto/sha1.h"

#include <gtest/gtest.h>

#include "byte_strings.h"
#include "kivbase/core/heap.h"
#include "kivbase/crypto/settings.h"
#include "support/text.h"

namespace kiv::test {
namespace {

TEST(Sha1, GivesThePublishedDigests) {
    const std::pair<std::string, const char*> vectors[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& [message, expected] : vectors) {
        std::string digest(kSHA1DigestSize, '#');
        SHA1_HASH(message.c_str(), Out(digest));
        EXPECT_EQ(Hex(digest), expected);
    }
}

TEST(Sha1, PadsEveryLengthHoweverItIsFed) {
    for (const size_t step : {1, 7, 63, 64, 130}) {
        std::string digests;
        // Joins 200 digests so that one value covers them all. The lengths cross the padding
        // limits: 55 bytes still share a 64-byte block with the padding and length, 56 need
        // another.
        for (size_t size = 0; size < 200; ++size) digests += Sha1(std::string(size, 'a'), step);
        EXPECT_EQ(Hex(Sha1(digests, step)), "8a18f04bac7c86cfcffa6a93e5cb21ae0159deac") << step;
    }
}

std::string Mac(const std::string& key, const std::string& message) {
    const HeapArray<uint8_t> mac(HMAC_SHA1(key.c_str(), message.c_str()));
    // The block holds one byte more than the digest, and it must be zero.
    EXPECT_EQ(mac[kSHA1DigestSize], 0);
    return Hex({mac.get(), mac.get() + kSHA1DigestSize});
}

TEST(Hmac, FollowsTheStandardForAnyKeyAndLength) {
    EXPECT_TRUE(HMAC_SHA1_TestCases());
    // The key fills one block exactly. Xored with the pads 0x36 and 0x5C it yields zero bytes,
    // which would cut short anything treated as a C string.
    std::string padBytes;
    while (padBytes.size() < kSHA1BlockSize) padBytes += "\x36\x5C";
    EXPECT_EQ(Mac(padBytes, std::string(5000, 'm')), "43ebf9bf3a926d352a37f7cb9de968ac68a03e82");
    // One byte over the block size, so the key is hashed first.
    EXPECT_EQ(Mac(std::string(kSHA1BlockSize + 1, 'k'), ""), "52b70f513f87ea4feaf119af1cdc8097107b3837");
}

TEST(Checksum, CoversThePrefixAnd251Bytes) {
    for (const size_t firstSize : {0, 250, 300}) {
        const std::string first(firstSize, 'a');
        // The limit leaves out the prefix: after 250 bytes only the 'x' of the second string still
        // counts.
        const std::string covered = std::string(crypto::kChecksumPrefix) + (first + "xyz").substr(0, 251);
        KIVustring checksum;
        EXPECT_TRUE(GetSimpleKivChecksum(checksum, first.c_str(), "xyz"));
        EXPECT_FALSE(GetSimpleKivChecksum(checksum, "a", nullptr));
        EXPECT_EQ(Std(checksum), Hex(Sha1(covered)));
    }
}

TEST(Checksum, StaysWhatHostsHaveStored) {
    if (!crypto::kStockSettings) GTEST_SKIP() << "this build has settings of its own";
    KIVustring checksum;
    GetSimpleKivChecksum(checksum, "first", "second");
    EXPECT_EQ(Std(checksum), "f24ffb6c15854139fa1e22e25b14b944b59ca03f");
}

}  // namespace
}  // namespace kiv::test
