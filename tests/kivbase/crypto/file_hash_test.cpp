/*
 * Checks the SHA-1 trailer that is appended to a file, its verification, and the digest gathered
 * from pieces of several files. DigestOf builds the expected value from the data, an extra string
 * and a trailer constant, in that order. The fixture gives each test a scratch folder with one
 * data file, and its helpers pass the same extra bytes and share one digest buffer, whose filling
 * shows whether a call has written to it.
 */
#include "kivbase/crypto/file_hash.h"

#include <gtest/gtest.h>

#include <optional>

#include "byte_strings.h"
#include "kivbase/crypto/settings.h"
#include "kivbase/files/file_modes.h"
#include "support/files.h"
#include "support/seam.h"
#include "support/text.h"

namespace kiv::test {
namespace {

const std::string kExtra = "extra";

std::string DigestOf(const std::string& data) {
    return Sha1(data + kExtra + std::string(crypto::kTrailerConstant));
}

class FileHash : public testing::Test {
protected:
    bool Write(int mode, unsigned int digestSize = kSHA1DigestSize) {
        return FileWriteHash(m_path, mode, Out(m_digest), digestSize, In(kExtra), kExtra.size());
    }

    bool Verifies(const std::string& contents, int mode) {
        m_folder.Write("data", contents);
        return FileVerifyHash(m_path, mode, In(kExtra), kExtra.size());
    }

    /// The list starts with a null entry.
    std::optional<std::string> Pieces(const std::vector<std::string>& names, unsigned size, unsigned count) {
        std::vector<KIVustring> paths;
        for (const std::string& name : names) paths.push_back(Kiv(m_folder.Path(name)));
        std::vector<KIVustring*> entries(1);
        // Addresses are taken only once `paths` is complete, since growing the vector would move
        // the strings and leave the pointers dangling.
        for (KIVustring& path : paths) entries.push_back(&path);
        const TVector<KIVustring*> list(entries.data(), entries.size());
        const bool hashed = FileGetHashFromFilePieces(list, size, count, Out(m_digest), m_digest.size(),
                                                      In(kExtra), kExtra.size());
        return hashed ? std::optional(m_digest) : std::nullopt;
    }

    // The order of these members matters: m_path is initialised by writing m_data into m_folder,
    // so both must exist first.
    const ScratchFolder m_folder;
    // The final 0x1A is an end-of-text mark, at which a read in text mode can stop early.
    const std::string m_data = Varied(100000) + "\x1A";
    const KIVustring m_path = Kiv(m_folder.Write("data", m_data));
    std::string m_digest = std::string(kSHA1DigestSize, '#');
};

TEST_F(FileHash, StaysWhatIsStoredInFiles) {
    if (!crypto::kStockSettings) GTEST_SKIP() << "this build has settings of its own";
    EXPECT_TRUE(FileGetHash(In("data"), 4, Out(m_digest), m_digest.size(), In(kExtra), kExtra.size()));
    EXPECT_EQ(Hex(m_digest), "bca2b992388eedb15e00ce06652f0947ad30382d");
    // Moving the extra bytes to the end of the data leaves the hashed stream the same. A null
    // extra counts as empty even with a length of 7.
    EXPECT_TRUE(FileGetHash(In("dataextra"), 9, Out(m_digest), m_digest.size(), nullptr, 7));
    EXPECT_EQ(Hex(m_digest), "bca2b992388eedb15e00ce06652f0947ad30382d");
}

TEST_F(FileHash, EachCallAppendsATrailerOverAllThatIsThere) {
    const std::string once = m_data + Hex(DigestOf(m_data));
    EXPECT_TRUE(Write(kBinaryText));
    EXPECT_TRUE(Write(kBinaryRaw));
    // The second trailer covers the first as plain data: 40 hex digits from the text mode, then 20
    // raw bytes.
    EXPECT_EQ(m_digest, DigestOf(once));
    EXPECT_TRUE(m_folder.Read("data") == once + m_digest);
}

TEST_F(FileHash, RefusalsLeaveTheFileAlone) {
    EXPECT_FALSE(Write(kBinaryRaw, kSHA1DigestSize - 1));
    EXPECT_FALSE(FileGetHash(In("a"), 1, Out(m_digest), kSHA1DigestSize - 1, nullptr, 0));
    EXPECT_FALSE(FileGetHash(In("a"), 0, Out(m_digest), kSHA1DigestSize, nullptr, 0));
    EXPECT_FALSE(FileGetHash(In("a"), 1, nullptr, kSHA1DigestSize, nullptr, 0));
    KIVustring path = m_path;
    KIVustring* entry = &path;
    const TVector<KIVustring*> list(&entry, 1);
    EXPECT_FALSE(FileGetHashFromFilePieces(list, 16, 1, Out(m_digest), kSHA1DigestSize - 1, nullptr, 0));
    EXPECT_FALSE(FileGetHashFromFilePieces(list, 16, 1, nullptr, kSHA1DigestSize, nullptr, 0));
    EXPECT_EQ(m_digest, std::string(kSHA1DigestSize, '#'));
    // An unknown mode is refused only after hashing, so the digest is filled in although the file
    // stays as it was.
    EXPECT_FALSE(Write(3));
    EXPECT_EQ(m_digest, DigestOf(m_data));
    EXPECT_TRUE(m_folder.Read("data") == m_data);

    m_folder.Clear();
    EXPECT_FALSE(Write(kBinaryRaw));
    EXPECT_FALSE(m_folder.Has("data"));
}

TEST_F(FileHash, VerifiesOnlyAnIntactFileInItsOwnMode) {
    const std::string raw = "data" + DigestOf("data");
    const std::string text = m_data + Std(Kiv(Hex(DigestOf(m_data))).to_upper_ret());
    EXPECT_TRUE(Verifies(raw, kBinaryRaw));
    // Still reads the intact file from the line above; only the missing extra bytes make it fail.
    EXPECT_FALSE(FileVerifyHash(m_path, kBinaryRaw, nullptr, 0));
    EXPECT_TRUE(Verifies(text, kBinaryText));
    EXPECT_TRUE(Verifies(text, 0));
    EXPECT_FALSE(Verifies(text, kBinaryRaw));
    // The trailer is right for empty data, but a file with nothing before its trailer is refused.
    EXPECT_FALSE(Verifies(DigestOf(""), kBinaryRaw));
    for (size_t i = 0; i < raw.size(); ++i) {
        std::string damaged = raw;
        // Flips one bit in each byte in turn, in the data and in the trailer alike.
        damaged[i] ^= 'a' - 'A';
        EXPECT_FALSE(Verifies(damaged, kBinaryRaw)) << i;
    }
}

TEST_F(FileHash, NoFileFaultGivesAWrongOrLostTrailerWithSuccess) {
    const std::string sealed = m_data + DigestOf(m_data);
    bool written = false;
    FailEachInTurn(
        Resource::File, Failure::Once, [&] { written = Write(kBinaryRaw); },
        [&](bool struck) {
            const std::string contents = m_folder.Read("data");
            // A failed run may leave part of the trailer behind, but it must not alter the data
            // before it.
            EXPECT_TRUE(written ? contents == sealed : struck && sealed.starts_with(contents));
            // Each run appends, so the next one needs the bare data again.
            m_folder.Write("data", m_data);
        });

    const Fault fullDisk(os::FileOperation::Close, 1);
    EXPECT_FALSE(Write(kBinaryRaw));
}

TEST_F(FileHash, PiecesAreSpreadOverEachFile) {
    const std::string small = Varied(10001);
    m_folder.Write("small", small);
    m_folder.Write("tiny", "tiny");
    m_folder.Write("empty", "");
    // The count is an upper limit. Of 10001 bytes only two pieces of 4096 fit, starting 10001 / 2
    // = 5000 apart; 100001 bytes take all four, 25000 apart. A file shorter than a piece is taken
    // whole, and an empty one adds nothing.
    std::string gathered = small.substr(0, 4096) + small.substr(5000, 4096) + "tiny";
    for (const size_t start : {0, 25000, 50000, 75000}) gathered += m_data.substr(start, 4096);

    std::optional<std::string> digest;
    FailEachInTurn(
        Resource::File, Failure::Once,
        [&] {
            digest = Pieces({"small", "empty", "tiny", "data"}, 4096, 4);
        },
        [&](bool struck) { EXPECT_TRUE(digest ? digest == DigestOf(gathered) : struck); });

    // Size times count is 2^32, which wraps to 0 in 32 bits. The file has room for one piece,
    // taken from its start.
    EXPECT_EQ(Pieces({"data"}, 0x10000, 0x10000), DigestOf(m_data.substr(0, 0x10000)));
    EXPECT_FALSE(Pieces({"empty"}, 4096, 4));
    EXPECT_FALSE(Pieces({"data", "missing"}, 4096, 4));
    EXPECT_FALSE(Pieces({"data"}, 0, 4));
    EXPECT_FALSE(Pieces({"tiny"}, 4096, 0));
}

}  // namespace
}  // namespace kiv::test
