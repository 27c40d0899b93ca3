/*
 * Expands archives made of records with Comp_UnzipFilesUseful and compares the resulting tree and
 * counts with what was laid. The call returns 0 in these tests even when records are bad or files
 * cannot be written, so failures show only in m_files, m_bytes and in whether the archive is still
 * there. Lay empties the folder and writes `in.zip`, Expand unpacks it to `out`, and the archive
 * may go only when its files were all expanded.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "compress/archives.h"
#include "support/files.h"
#include "support/seam.h"
#include "support/stored_bytes.h"

namespace kiv::test {
namespace {

class RecordArchive : public testing::Test {
protected:
    void Lay(const std::string& archive) const {
        m_folder.Clear();
        m_folder.Write("in.zip", archive);
    }

    void Expand(bool erase = true) {
        const std::string out = m_folder.Path("out");
        EXPECT_EQ(
            Comp_UnzipFilesUseful(m_folder.Path("in.zip").c_str(), out.c_str(), &m_files, &m_bytes, erase),
            0u);
    }

    FileTree Tree() const { return ReadTree(m_folder.Path()); }

    QuickFlushes m_quickFlushes;
    ScratchFolder m_folder;
    // Both counts start at 99, so that a call without an archive is seen to set them to 0.
    uint32_t m_files = 99;
    uint32_t m_bytes = 99;
    // `..b` only begins with two dots and is an ordinary name, which must not be taken for the
    // parent folder.
    const std::string m_archive = ArchiveRecord("a.txt", "first") +
                                  ArchiveRecord("sub/..b", TextBytes(9000)) + ArchiveRecord("empty", "");
    const FileTree m_expanded = {{"out/a.txt", "first"}, {"out/sub/..b", TextBytes(9000)}, {"out/empty", ""}};
};

TEST_F(RecordArchive, ExpandsCountsAndErasesOnRequest) {
    Expand();
    EXPECT_EQ(m_files + m_bytes, 0u);

    Lay(m_archive);
    Expand(false);
    EXPECT_TRUE(m_folder.Has("in.zip"));
    // This run replaces the files of the one before. The tree then has to show the archive gone
    // and no temporary file left.
    Expand(true);
    EXPECT_EQ(Tree(), m_expanded);
    EXPECT_EQ(m_files, 3u);
    EXPECT_EQ(m_bytes, 9005u);
}

TEST_F(RecordArchive, ABadRecordIsSkippedAndKeepsTheArchive) {
    // The bad record stands first, so `good` shows that the walk goes on behind it. Names fail for
    // leading out of the folder, for being absolute, empty, too long or a device, or for naming a
    // folder. The rest fail because the block is unreadable or does not give the stated length,
    // such as 4 bytes where 5 or 3 are stated.
    for (const std::string& bad : {
             ArchiveRecord("..\\x", "x"),
             ArchiveRecord("a/../../x", "x"),
             ArchiveRecord("C:\\x", "x"),
             ArchiveRecord("nul", "x"),
             ArchiveRecord("\\x", "x"),
             ArchiveRecord("/x", "x"),
             ArchiveRecord("", "x"),
             ArchiveRecord("sub/", "x"),
             ArchiveRecord("sub\\.", "x"),
             ArchiveRecord(std::string(70000, 'n'), "x"),
             ArchiveRecord("x", 5, "no block"),
             ArchiveRecord("x", 5, StoredBlock("four")),
             ArchiveRecord("x", 3, StoredBlock("four")),
             ArchiveRecord("x", 0xFFFFFFFF, StoredBlock("four")),
         }) {
        const std::string archive = bad + ArchiveRecord("good", "yes");
        Lay(archive);
        Expand();
        EXPECT_EQ(Tree(), (FileTree{{"in.zip", archive}, {"out/good", "yes"}}));
        EXPECT_EQ(m_files, 1u);
    }
}

TEST_F(RecordArchive, ARecordThatDoesNotFitEndsTheWalk) {
    const std::string good = ArchiveRecord("good", "yes");
    // The first two tails are cut inside the head and one byte before the end. In the others the
    // head's three numbers add up to 1 and 2 in 32 bits, so a wrapped sum would seem to fit.
    for (const std::string& tail : {
             good.substr(0, 5),
             good.substr(0, good.size() - 1),
             Little(1) + Little(0xFFFFFFFF) + Little(1) + good,
             Little(1) + Little(0x80000000) + Little(0x80000001) + good,
         }) {
        Lay(good + tail);
        Expand();
        EXPECT_EQ(Tree(), (FileTree{{"in.zip", good + tail}, {"out/good", "yes"}}));
        EXPECT_EQ(m_files, 1u);
    }
}

TEST_F(RecordArchive, AfterAnyFailureEachFileIsOldOrWholeAndNoneIsLost) {
    // No old content equals the new one, so what a file holds tells whether it was replaced.
    // `sub/..b` has no old version and may be absent while the archive remains.
    const FileTree old = {{"out/a.txt", "old"}, {"out/empty", "old"}};
    const auto layWithOld = [&] {
        Lay(m_archive);
        WriteTree(m_folder.Path(), old);
    };
    const auto holds = [](const FileTree& tree, const auto& file) {
        const auto found = tree.find(file.first);
        return found != tree.end() && found->second == file.second;
    };
    for (const auto& [resource, failure] :
         {std::pair{Resource::File, Failure::Once}, std::pair{Resource::File, Failure::ForGood},
          std::pair{Resource::Allocation, Failure::Once}}) {
        layWithOld();
        FailEachInTurn(
            resource, failure, [&] { Expand(); },
            [&](bool struck) {
                FileTree tree = Tree();
                // `erase` returns the number of entries removed, so 0 means that the archive was
                // already gone.
                const bool erased = tree.erase("in.zip") == 0;
                // A failed erase may leave a file under its temporary name.
                std::erase_if(tree,
                              [&](const auto& file) { return struck && file.first.ends_with(".unzip"); });
                EXPECT_TRUE(std::ranges::all_of(
                    tree, [&](const auto& file) { return holds(m_expanded, file) || holds(old, file); }));
                EXPECT_TRUE(!erased || tree == m_expanded);
                // The count has to match the files that now hold their new content, also after a
                // failure.
                EXPECT_EQ(m_files, std::ranges::count_if(
                                       tree, [&](const auto& file) { return holds(m_expanded, file); }));
                layWithOld();
            });
    }
    // The first flush fails, so a file cannot count as being on disk and the archive must stay.
    const Fault noDisk(os::FileOperation::Flush, 1);
    Expand();
    EXPECT_TRUE(m_folder.Has("in.zip"));
}

TEST_F(RecordArchive, NoFileOnItsWayTakesTheNameOfAnotherFileOfTheArchive) {
    // `A` would be written as `A.unzip`, which is the first file's name when case is ignored.
    const std::string archive = ArchiveRecord("a.unzip", "first") + ArchiveRecord("A", "second");
    Lay(archive);
    Expand();
    EXPECT_EQ(Tree(), (FileTree{{"out/a.unzip", "first"}, {"out/A", "second"}}));
    EXPECT_EQ(m_files, 2u);

    // Nor does a second file take the place of the first.
    const std::string twins = ArchiveRecord("a", "first") + ArchiveRecord("A", "second");
    Lay(twins);
    Expand();
    EXPECT_EQ(Tree(), (FileTree{{"in.zip", twins}, {"out/a", "first"}}));
    EXPECT_EQ(m_files, 1u);

    // Its own name would put it in the place of the archive, which is erased afterwards.
    m_folder.Clear();
    const std::string inner = ArchiveRecord("x", "x") + ArchiveRecord("IN.zip", "inner");
    m_folder.Write("out/in.zip", inner);
    EXPECT_EQ(Comp_UnzipFilesUseful(m_folder.Path("out/in.zip").c_str(), m_folder.Path("out").c_str(),
                                    &m_files, &m_bytes, true),
              0u);
    EXPECT_EQ(Tree(), (FileTree{{"out/in.zip", inner}, {"out/x", "x"}}));
    EXPECT_EQ(m_files, 1u);
}

TEST_F(RecordArchive, ANameTooLongForItsTemporaryNameIsWrittenAllTheSame) {
    // `.unzip` adds six characters, so 250 is the shortest length whose temporary name, at 256, is
    // too long. The record with a name of 256 characters is skipped, and that keeps the archive.
    for (const size_t length : {250, 251, 255}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        Lay(ArchiveRecord(name, "long") + ArchiveRecord(std::string(256, 'n'), "too long"));
        m_folder.Write("out/" + name, "old");
        Expand();
        EXPECT_EQ(Tree(), (FileTree{{"in.zip", Tree().at("in.zip")}, {"out/" + name, "long"}}));
        EXPECT_EQ(m_files, 1u);
    }
}

}  // namespace
}  // namespace kiv::test
