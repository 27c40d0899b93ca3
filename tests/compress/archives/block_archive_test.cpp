/*
 * Packs small real files with Comp_ZipFiles and Comp_ZipGPSFiles and compares the archive byte for
 * byte with blocks encoded by the test support. The fixture lays the sources in a scratch folder;
 * Zip packs them by name to `out` and leaves the byte count in m_bytes. Further tests fail file
 * operations or allocations in turn, or cut the run short, and then check the result code against
 * what is on disk.
 */
#include <gtest/gtest.h>

#include <set>

#include "compress/archives.h"
#include "support/files.h"
#include "support/power_cut.h"
#include "support/seam.h"
#include "support/stored_bytes.h"

namespace kiv::test {
namespace {

class BlockArchive : public testing::Test {
protected:
    BlockArchive() { WriteTree(m_folder.Path(), {{"a", "first"}, {"b", "second"}, {"empty", ""}}); }

    uint32_t Zip(std::vector<const char*> names) {
        return Comp_ZipFiles(m_folder.Path().c_str(), names.data(), names.size(), m_archive.c_str(),
                             &m_bytes);
    }

    // Has to be declared before m_archive, whose initializer calls it.
    ScratchFolder m_folder;
    const std::string m_archive = m_folder.Path("out");
    const std::string m_both = EncodedBlock("first") + EncodedBlock("second");
    uint32_t m_bytes = 99;
};

// The large file has 3145738 bytes, ten more than a piece, so it gives a full block and a ten-byte
// one. The empty file gives no block at all.
TEST_F(BlockArchive, HoldsOneBareBlockForEachPieceOfEachFile) {
    constexpr size_t kPiece = 3 << 20;
    const std::string large = TextBytes(kPiece + 10);
    m_folder.Write("large", large);
    ASSERT_EQ(Zip({"a", "empty", "b", "large"}), 0u);
    const std::string expected =
        m_both + EncodedBlock(large.substr(0, kPiece)) + EncodedBlock(large.substr(kPiece));
    EXPECT_TRUE(m_folder.Read("out") == expected);
    EXPECT_EQ(m_bytes, expected.size());
}

// A failure at a file returns its place in the list, counted from 1: `missing` is third, hence 3,
// and the `a` after it is not packed.
TEST_F(BlockArchive, FailuresHaveTheirCodesAndKeepTheEarlierBlocks) {
    EXPECT_EQ(Zip({"a", "b", "missing", "a"}), 3u);
    EXPECT_EQ(m_folder.Read("out"), m_both);
    EXPECT_EQ(m_bytes, m_both.size());

    const char* name = "a";
    EXPECT_EQ(Comp_ZipFiles(nullptr, &name, 1, m_archive.c_str(), &m_bytes), kCompZipCannotStart);
    // Here the archive's path is the folder itself, which cannot be opened as a file.
    EXPECT_EQ(Comp_ZipFiles("", &name, 1, m_folder.Path().c_str(), &m_bytes), kCompZipCannotStart);
    EXPECT_EQ(Comp_ZipFiles(nullptr, nullptr, 0, m_archive.c_str(), &m_bytes), 0u);
    EXPECT_EQ(m_folder.Read("out"), "");
}

using KilledBlockArchive = PowerCutTest<BlockArchive>;

TEST_P(KilledBlockArchive, LeavesTheOlderArchiveOrTheNewOne) {
    m_folder.Write("large", TextBytes((3 << 20) + 10));
    const auto zip = [&] { return Zip({"a", "large", "b"}) == 0; };
    ASSERT_TRUE(zip());
    const std::string whole = m_folder.Read("out");
    const auto restore = [&] { m_folder.Write("out", "older"); };
    restore();
    CutEverywhere(GetParam(), zip, restore, 1, [&](size_t) {
        const std::string left = m_folder.Read("out");
        EXPECT_TRUE(left == "older" || left == whole);
        // The next run has to succeed over whatever the cut left behind, a stale `out.part`
        // included.
        EXPECT_TRUE(zip());
        EXPECT_TRUE(m_folder.Read("out") == whole);
        EXPECT_FALSE(m_folder.Has("out.part"));
        restore();
    });
}

INSTANTIATE_TEST_SUITE_P(Shares, KilledBlockArchive, testing::ValuesIn(CutShares()));

// The commas at both ends and the double one give three empty names. The folder can be empty
// because the names are full paths.
TEST_F(BlockArchive, ACommaListSkipsEmptyNamesAndMayGoWithoutAFolder) {
    const std::string list = "," + m_folder.Path("a") + ",," + m_folder.Path("b") + ",";
    EXPECT_EQ(Comp_ZipGPSFiles("", list.c_str(), m_archive.c_str(), &m_bytes), 0u);
    EXPECT_EQ(m_folder.Read("out"), m_both);
}

TEST_F(BlockArchive, NoFileFailureIsReportedAsSuccess) {
    uint32_t result = 0;
    FailEachInTurn(
        Resource::File, Failure::Once,
        [&] {
            result = Zip({"a", "b"});
        },
        [&](bool) {
            EXPECT_TRUE(result == 0 ? m_folder.Read("out") == m_both
                                    : result <= 2 || result == kCompZipCannotStart);
        });
    // Failing the third close gives 2, the place of the last file, so an error that late is not
    // lost.
    const Fault lastClose(os::FileOperation::Close, 3);
    EXPECT_EQ(Zip({"a", "b"}), 2u);
}

TEST_F(BlockArchive, LackOfMemoryHasItsCodes) {
    std::set<uint32_t> results;
    FailEachInTurn(
        Resource::Allocation, Failure::Once, [&] { results.insert(Zip({"a"})); }, [](bool) {});
    // Comparing whole sets demands that both codes turn up and that no other does.
    EXPECT_EQ(results, (std::set<uint32_t>{0, kCompZipNoMemoryToRead, kCompZipNoMemoryToEncode}));
}

}  // namespace
}  // namespace kiv::test
