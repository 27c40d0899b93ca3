/*
 * Checks block encryption of memory, text and files, and the lookup in a table of encrypted
 * entries, against fixed answers and by round trips. Collect runs a call that hands back a heap
 * block through two output pointers and turns it into an optional string, empty on refusal; the
 * two Apply overloads use it for memory and for file paths. Later tests build their input with
 * Apply, so they rest on the known answers of the first one.
 */
#include "kivbase/crypto/encryption.h"

#include <gtest/gtest.h>

#include <optional>

#include "byte_strings.h"
#include "kivbase/core/heap.h"
#include "kivbase/crypto/settings.h"
#include "support/files.h"
#include "support/seam.h"
#include "support/text.h"

namespace kiv::test {
namespace {

using namespace std::string_literals;
using Result = std::optional<std::string>;

// Holds 32 bytes, enough for the largest key size; a size of 16 or 24 uses only its beginning.
const std::string kKey = Unhex("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe");

/// Runs `call` with its two outputs and takes over the block.
template <class Call>
Result Collect(Call call) {
    uint8_t* out = nullptr;
    unsigned int size = 0;
    const bool succeeded = call(&out, &size);
    // Owns the block before the checks run, so it is freed on return, after the string has copied
    // the bytes.
    const HeapArray<uint8_t> block(out);
    EXPECT_EQ(succeeded, out != nullptr);
    return succeeded ? Result(std::string(out, out + size)) : std::nullopt;
}

Result Apply(decltype(&EncryptData) transform, const std::string& in, unsigned int keySize = 16) {
    return Collect(
        [&](auto... outputs) { return transform(In(in), in.size(), outputs..., In(kKey), keySize); });
}

Result Apply(decltype(&FileEncrypt) transform, const std::string& path) {
    return Collect([&](auto... outputs) { return transform(Kiv(path), outputs..., In(kKey), 16); });
}

TEST(Cipher, GivesTheKnownAnswerForEachKeySize) {
    const std::string block = Unhex("3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8");
    const std::pair<unsigned int, std::string> answers[] = {
        {16, "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
        {24, "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
        {32, "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    };
    for (const auto& [keySize, answer] : answers) {
        // The second block cancels the chaining, and so encrypts as the first does.
        std::string plain = block + Unhex(answer);
        // Chaining xors the second block with the first cipher block, which is the answer itself,
        // so the cipher sees `block` again. Equal halves therefore also show that the first block
        // is chained to nothing but zeros.
        for (size_t i = 0; i < block.size(); ++i) plain[block.size() + i] ^= block[i];
        const std::string cipher = Apply(EncryptData, plain, keySize).value();
        // The 64 plain bytes fill two blocks, so a third follows that holds only filler and the
        // length. Filler varies between calls, hence the cut at 64.
        EXPECT_EQ(Hex(cipher.substr(0, 64)), answer + answer);
        EXPECT_EQ(Apply(DecryptData, cipher, keySize), plain);
    }
}

TEST(EncryptData, FillsEveryLengthUpToTheNextBlock) {
    for (size_t size = 1; size <= 97; ++size) {
        const std::string cipher = Apply(EncryptData, Varied(size)).value();
        // The last byte of the padded text holds a length, so there is always room added for it:
        // 31 bytes give 32, but 32 give 64.
        EXPECT_EQ(cipher.size(), size / 32 * 32 + 32);
        EXPECT_EQ(Apply(DecryptData, cipher), Varied(size));
    }
    EXPECT_NE(Apply(EncryptData, "short"), Apply(EncryptData, "short"));
}

TEST(EncryptData, RefusesBadArgumentsBeforeAllocating) {
    const std::string block(32, 'a');
    for (const auto transform : {EncryptData, DecryptData}) {
        // Never strikes; it only counts, so that a refusal made after an allocation would show.
        const Fault counter(Resource::Allocation, Fault::kNever);
        EXPECT_FALSE(Apply(transform, ""));
        EXPECT_FALSE(Apply(transform, block, 20));
        // The claimed size is a multiple of 32 but far larger than the 32 bytes behind it, so it
        // must be refused before the data is read.
        EXPECT_FALSE(Collect(
            [&](auto... outputs) { return transform(In(block), 0xFFFFFFC0, outputs..., nullptr, 0); }));
        EXPECT_FALSE(Apply(DecryptData, block + "a"));
        EXPECT_EQ(counter.Calls(), 0U);
    }
}

TEST(DecryptData, RefusesALengthByteThatIsNeverWritten) {
    for (const int last : {31, 32, 96, 255}) {
        // The chosen byte lands at the end of a full block, where DecryptData looks for the length
        // once the padding block is cut off. 31 is the largest length that fits beside it.
        const std::string oneBlock = Apply(EncryptData, Varied(31) + static_cast<char>(last))->substr(0, 32);
        EXPECT_EQ(Apply(DecryptData, oneBlock), last == 31 ? Result(Varied(31)) : std::nullopt);
    }
}

TEST(EncryptString, ReadsAndWritesWhatIsStoredUnderTheDefaultKey) {
    if (!crypto::kStockSettings) GTEST_SKIP() << "this build has settings of its own";
    const char* plain = "abcdefghijklmnopqrstuvwxyz01234";
    const char* stored = "5f95faafa59ca1a20773a08ef0a3175ca99cf271c7c74eb3b56b5812a7211d6f";
    char out[65] = {};
    // A null key selects the default one and the key size is then ignored, so 20 passes here. The
    // 31 characters leave room for the length byte alone and no varying filler, which makes the
    // result repeatable.
    EXPECT_TRUE(EncryptString(plain, out, sizeof out, nullptr, 20));
    EXPECT_STREQ(out, stored);
    EXPECT_TRUE(DecryptString(KIVustring(stored).to_upper_ret(), out, sizeof out, nullptr, 0));
    EXPECT_STREQ(out, plain);
}

TEST(EncryptString, WritesAllOrNothing) {
    const std::string untouched(65, '#');
    std::string digits = untouched;
    EXPECT_FALSE(EncryptString("", digits.data(), 64, nullptr, 0));
    // The text is 5 bytes in UTF-8 and becomes one block of 32, so it needs 64 digits; 63 is one
    // short.
    EXPECT_FALSE(EncryptString("café", digits.data(), 63, nullptr, 0));
    EXPECT_EQ(digits, untouched);
    ASSERT_TRUE(EncryptString("café", digits.data(), 64, nullptr, 0));
    EXPECT_EQ(digits.back(), '#');

    std::string plain = untouched;
    // Five bytes hold the text but not its terminator; six are enough below.
    EXPECT_FALSE(DecryptString(Kiv(digits), plain.data(), 5, nullptr, 0));
    EXPECT_FALSE(DecryptString(Kiv(digits.substr(0, 62)), plain.data(), 64, nullptr, 0));
    EXPECT_FALSE(DecryptString("", plain.data(), 64, nullptr, 0));
    EXPECT_EQ(plain, untouched);
    EXPECT_TRUE(
        DecryptString(Kiv(digits), plain.data(), 6, nullptr, 0));  // the odd last character is ignored
    EXPECT_EQ(plain.substr(0, 7), "café\0#"s);
}

TEST(DecryptString, RefusesWhatIsNotADigitEvenIfItWouldDecode) {
    std::string digits = Hex(Apply(EncryptData, Varied(31)).value());
    char plain[32];
    ASSERT_TRUE(DecryptString(Kiv(digits), plain, sizeof plain, In(kKey), 16));
    // Decoding keeps only the low 8 bits: '3' becomes 'J', worth 19, and 19 * 16 = 0x130 is stored
    // as 0x30, just as '3' would be. DecryptData cannot notice, so DecryptString must check the
    // digits.
    digits[0] = static_cast<char>('G' + std::stoi(digits.substr(0, 1), nullptr, 16));  // its value plus 16
    ASSERT_EQ(Apply(DecryptData, Unhex(digits)), Varied(31));
    EXPECT_FALSE(DecryptString(Kiv(digits), plain, sizeof plain, In(kKey), 16));
}

TEST(EncryptString, FailsQuietlyWithoutMemory) {
    const KIVustring secret = "secret";
    const KIVustring stored = Kiv(Hex(Apply(EncryptData, "secret").value()));
    char out[64];
    bool succeeded = false;
    // Success must be the exact opposite of a struck allocation. The stored text is made
    // beforehand, so its own allocations are not among those that fail.
    FailEachInTurn(
        Resource::Allocation, Failure::Once,
        [&] {
            succeeded =
                EncryptString(secret, out, 64, nullptr, 0) && DecryptString(stored, out, 64, In(kKey), 16);
        },
        [&](bool struck) { EXPECT_NE(succeeded, struck); });
}

TEST(FileEncrypt, TransformsAWholeFileOrFails) {
    const ScratchFolder folder;
    const std::string path = folder.Write("plain", Varied(5000));
    Result cipher;
    FailEachInTurn(
        Resource::File, Failure::Once, [&] { cipher = Apply(FileEncrypt, path); },
        [&](bool struck) {
            // A struck run may still succeed, but then its result must be complete. The last run
            // has to leave a value in `cipher`, which is used below.
            ASSERT_TRUE(cipher || struck);
            EXPECT_TRUE(!cipher || Apply(DecryptData, *cipher) == Varied(5000));
        });
    EXPECT_EQ(Apply(FileDecrypt, folder.Write("cipher", cipher.value())), Varied(5000));
    EXPECT_FALSE(Apply(FileEncrypt, folder.Write("empty", "")));
    EXPECT_FALSE(Apply(FileEncrypt, folder.Path("missing")));
}

TEST(GetEncryptedString, DecryptsOneEntryOfAnyLength) {
    const std::string longText(600, 'x');
    const std::string blob = Apply(EncryptData, "ab\0cd"s).value() + Apply(EncryptData, longText).value();
    // Pairs of offset and length into the blob. Entry 1 is 608 long because 600 bytes pad to 19
    // blocks; entries 2 to 4 have a negative offset, a negative length and a broken block.
    const short table[] = {0, 32, 32, 608, -32, 32, 0, -32, 0, 31};
    KIVustring text;
    EXPECT_TRUE(GetEncryptedString(1, text, In(blob), In(kKey), table));
    EXPECT_EQ(Std(text), longText);
    EXPECT_TRUE(GetEncryptedString(0, text, In(blob), In(kKey), table));
    for (const int bad : {-1, 2, 3, 4})
        EXPECT_FALSE(GetEncryptedString(bad, text, In(blob), In(kKey), table));
    // The refusals left the text of entry 0 in place, and that text ends at its embedded zero.
    EXPECT_EQ(Std(text), "ab");
}

TEST(Hex, ChecksTheRoomButNotTheDigits) {
    EXPECT_EQ(Hex("\x00\x9A\xFF"s), "009aff");
    // 'z' counts as 35, giving 0x23, and the unpaired 7 is dropped.
    EXPECT_EQ(Unhex("009aFf0z7"), "\x00\x9A\xFF\x23"s);
    char out[4];
    EXPECT_FALSE(HexToText(In(kKey), 2, out, 3));
    // Twice this size wraps to 2 in 32 bits, which would seem to fit in 4.
    EXPECT_FALSE(HexToText(In(kKey), 0x80000001, out, 4));
    EXPECT_TRUE(HexToText(nullptr, 0, nullptr, 0));
}

}  // namespace
}  // namespace kiv::test
