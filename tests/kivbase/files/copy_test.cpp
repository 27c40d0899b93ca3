/*
 * Checks copies of single files and whole trees by comparing the complete contents of the scratch
 * folder with an expected tree. Progress travels through a CB_Dialog to CountProgress, which adds
 * to the global g_progress and answers with its cancel flag, so a test must set that state before
 * each copy it counts.
 */
#include "fixture.h"
#include "kivbase/files/file_copy.h"
#include "kivbase/messaging/cb_dialog.h"

namespace kiv::test {
namespace {

using Copies = InScratch;

struct ProgressCounts {
    int steps = 0;
    int cancelQueries = 0;
    bool cancel = false;
} g_progress;

KivLong CountProgress(int code, int value, const char*) {
    if (code == PBMsgStep) g_progress.steps += value;
    if (code == PBMsgQueryCancel) ++g_progress.cancelQueries;
    return g_progress.cancel;
}

TEST_F(Copies, TheDestinationIsReplacedOnlyByAnotherExistingFile) {
    const FileTree before = {
        {"a", "new"}, {"same", "old"}, {"longer", "older"}, {"empty", ""}, {"folder/f", "x"}};
    // Without force, equal size is enough to skip a copy: "new" and "old" have 3 bytes each, while
    // "older" has 5 and is replaced. A skip still answers 1. The last rows name the source itself
    // in other ways, which must not destroy it even with force.
    const struct {
        const char *from, *to;
        bool force;
        int32_t result;
        bool copied;
    } cases[] = {
        {"a", "fresh/b", false, 1, true},       {"a", "longer", false, 1, true},
        {"a", "same", false, 1, false},         {"a", "same", true, 1, true},
        {"empty", "same", false, 1, true},      {"a", "folder", true, 0, false},
        {"none", "same", true, 0, false},       {"none", "empty", false, 0, false},
        {"folder", "same", true, 0, false},     {"a", "A", true, 1, false},
        {"a", "folder\\..\\a", true, 1, false}, {"a", "none\\..\\a", true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        FileTree after = before;
        if (c.copied) after[c.to] = before.at(c.from);
        Reset(before);
        EXPECT_EQ(FileCopy(At(c.from), At(c.to), c.force), c.result);
        EXPECT_EQ(Tree(), after);

        // The check alone deletes exactly what the copy would have replaced.
        Reset(before);
        KivULong size = 99;
        // Also true when the copy is going to fail; false means only that there is nothing to
        // copy.
        EXPECT_EQ(FileCopyPreCheck(At(c.from), At(c.to), &size, c.force), c.copied || c.result == 0);
        // The 99 set above must be overwritten, with 0 when the source is missing or a folder.
        EXPECT_EQ(size, before.contains(c.from) ? before.at(c.from).size() : 0);
        if (c.copied) after.erase(c.to);
        EXPECT_EQ(Tree(), after);
    }
    EXPECT_EQ(FileCopySetBufSize(At("a"), At("longer"), true, 0), kFileCopyFailed);
    EXPECT_EQ(Tree(), before);
}

TEST_F(Copies, ASkippedCopyStepsLikeARealOne) {
    // A block size of 0 selects FileCopy, whose 8192-byte blocks make 123 of 1000000 bytes. It
    // steps more coarsely: 123 or 100 blocks give 2 steps, and none gives 1. With blocks of 10, 25
    // bytes give 3 of each.
    const struct {
        uint32_t size, blockSize;
        int steps, blocks;
    } cases[] = {
        {1000000, 0, 2, 123}, {99 * 8192 + 1, 0, 2, 100}, {0, 0, 1, 0}, {25, 10, 3, 3}, {0, 10, 0, 0}};
    CB_Dialog progress(CountProgress, 0);
    for (const auto& c : cases) {
        Reset({{"a", Pattern(c.size)}});
        // The second pass finds a file of equal size, so it copies nothing and asks no cancel
        // queries, yet steps as often.
        for (const bool skipped : {false, true}) {
            g_progress = {};
            EXPECT_EQ(c.blockSize ? FileCopySetBufSize(At("a"), At("to\\a"), false, c.blockSize, &progress)
                                  : FileCopy("a", At(""), At("to"), false, &progress),
                      kFileCopyDone);
            EXPECT_EQ(g_progress.steps, c.steps) << c.size;
            EXPECT_EQ(g_progress.cancelQueries, skipped ? 0 : c.blocks);
            EXPECT_TRUE(m_folder.Read("to/a") == Pattern(c.size));
        }
    }
}

TEST_F(Copies, CancellingLeavesWhatWasWritten) {
    CB_Dialog progress(CountProgress, 0);
    g_progress = {.cancel = true};
    EXPECT_EQ(FileCopy(Make("a", Pattern(20000)), At("b"), false, &progress), kFileCopyCancelled);
    // The first block of 8192 bytes is written before the cancel takes effect, and it is not
    // removed again.
    EXPECT_EQ(m_folder.Read("b"), Pattern(8192));
    EXPECT_EQ(g_progress.steps, 0);
}

TEST_F(Copies, TreesAreCopiedWithoutTheirEmptyFiles) {
    Reset({{"from/a", "1"}, {"from/s/t/é", "2"}, {"from/bare/empty", ""}});
    EXPECT_TRUE(FileCopyDir(At("from"), At("made"), false, true));
    EXPECT_TRUE(FileCopyDir(At("from\\"), At("lazy"), false, false));
    EXPECT_EQ(FileCopyRecursive(At("from"), At("listed")), kFileCopyDone);
    EXPECT_EQ(FileCopyRecursive(At("from\\"), At("slash\\")), kFileCopyDone);
    for (const std::string to : {"made", "lazy", "listed", "slash"}) {
        EXPECT_EQ(ReadTree(m_folder.Path(to)), (FileTree{{"a", "1"}, {"s/t/é", "2"}})) << to;
        // This folder holds only an empty file, so it appears just where folders are made up
        // front; the other calls make a folder only for a file that they copy.
        EXPECT_EQ(m_folder.Has(to + "/bare"), to == "made");
    }
    EXPECT_EQ(FileCopyRecursive(At("from\\bare"), At("new")), kFileCopyFailed);
    EXPECT_FALSE(FileCopyDir(At("none"), At("new"), false, true));
    EXPECT_FALSE(m_folder.Has("new"));
}

TEST_F(Copies, ADestinationInsideTheSourceIsNotCopiedIntoItself) {
    for (const bool createTo : {true, false}) {
        Reset({{"a/f", "1"}, {"z/g", "2"}});
        EXPECT_TRUE(FileCopyDir(At(""), At("A\\copy"), true, createTo));
        // The destination lies in the source folder `a`, named in another case, and must not show
        // up in its own copy.
        EXPECT_EQ(ReadTree(m_folder.Path("a/copy")), (FileTree{{"a/f", "1"}, {"z/g", "2"}}));
    }
}

}  // namespace
}  // namespace kiv::test
