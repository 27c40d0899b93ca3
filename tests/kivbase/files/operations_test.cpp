// Files and folders by name: making, loading, listing and deleting.
#include <algorithm>
#include <chrono>
#include <fstream>

#include "fixture.h"
#include "kivbase/files/file_copy.h"
#include "kivbase/files/file_list.h"
#include "kivbase/files/file_operations.h"
#include "kivbase/files/path_text.h"
#include "kivbase/os/process_exit.h"
#include "support/links.h"

namespace kiv::test {
namespace {

namespace fs = std::filesystem;

// The fixture adds a listing helper to the scratch folder. Trees are written and read back with
// forward slashes, while the names handed to the tested calls use backslashes.
class Operations : public InScratch {
protected:
    // Passes no list for dates and drops the result of FileList, so a caller judges by the
    // returned names alone.
    Names List(const char* pattern, uint32_t flags, const char* exclude = "") const {
        ListMgr<KIVustring> list;
        FileList(list, Kiv(m_folder.Path()), pattern, exclude, nullptr, flags);
        return NamesOf(list);
    }
};

TEST_F(Operations, FilesAndFoldersAreToldApart) {
    Reset({{"d/f", "12345"}});
    EXPECT_TRUE(FileExists(At("d\\f")) && !FileExists(At("d")) && !FileExists(At("none")));
    EXPECT_TRUE(FileDoesDirExist(At("d\\")) && !FileDoesDirExist(At("d\\f")) && !FileDoesDirExist(""));
    // With an empty second part the name may stand for a folder. The one-argument form answers
    // true for a file but false for the same folder.
    EXPECT_TRUE(KivFileName(At("d"), "").Exists() && KivFileName(At("d\\f")).Exists());
    EXPECT_FALSE(KivFileName(At("d")).Exists() || KivFileName().Exists());
    EXPECT_EQ(FileLength(At("d\\f")), 5u);
    EXPECT_EQ(FileLength(At("d")), 0u);

    // A file that exists keeps its content, and a missing one is made empty together with its
    // folder, as the tree below shows with e/g. A folder of that name makes the call fail.
    EXPECT_TRUE(FileEnsureExistence(At("d\\f")) && FileEnsureExistence(KivFileName(At("e\\g"))));
    EXPECT_FALSE(FileEnsureExistence(At("d")));
    EXPECT_FALSE(FileErase(At("d")));
    EXPECT_EQ(Tree(), (FileTree{{"d/f", "12345"}, {"e/g", ""}}));

    ListMgr<KIVustring> names;
    // An empty list of names is satisfied even by a folder that does not exist. Later "e" turns
    // the answer to false, because it exists but is a folder.
    EXPECT_TRUE(AreFilesInDir(At("none"), names));
    names.Add("d\\f");
    EXPECT_TRUE(AreFilesInDir(At(""), names));
    names.Add("e");
    EXPECT_FALSE(AreFilesInDir(At(""), names));
}

TEST_F(Operations, FolderChainsAreCreatedWholeOrReportedAsFailed) {
    // Blanks, tabs and line ends around the name are trimmed, and forward or doubled slashes
    // inside it still separate folders.
    EXPECT_TRUE(FileCreateDir(" \t" + At("new/dir\\\\deep \r\n")));
    EXPECT_TRUE(m_folder.Has("new/dir/deep"));
    EXPECT_TRUE(FileCreateDir(At("new\\")));
    EXPECT_FALSE(FileCreateDir(Make("file", "")));
    EXPECT_FALSE(FileCreateDir(At("file\\below")));

    // The run of x is sized so that the whole path has exactly 259 characters, or 261 with its
    // closing backslash. Such a chain must fail without leaving even its first folder behind.
    const size_t prefix = At("long\\").length();
    for (const auto& [length, end] : {std::pair{259, ""}, {261, "\\"}}) {
        EXPECT_FALSE(FileCreateDir(At("long\\" + std::string(length - prefix - strlen(end), 'x') + end)));
        EXPECT_FALSE(m_folder.Has("long"));
    }
    // The 300 blanks are trimmed before the length counts, or this path would be refused like the
    // long ones above.
    EXPECT_TRUE(FileCreateDir(At("new") + Kiv(std::string(300, ' '))));
}

TEST_F(Operations, LoadFileTerminatesWhatItLoads) {
    void* block = nullptr;
    ASSERT_EQ(LoadFile(Make("f", Pattern(5000)), &block), 5000u);
    // Comparing as a C string works because a zero follows the 5000 loaded bytes. The caller owns
    // the block and returns it with Mem_Free.
    EXPECT_EQ(static_cast<char*>(block), Pattern(5000));
    Mem_Free(block);
    EXPECT_EQ(LoadFile(At("f"), nullptr), 5000u);
    for (const KIVustring& path : {Make("empty", ""), At("none")}) {
        // A value other than null goes in, so the check below proves that a failed or empty load
        // overwrites the pointer.
        block = this;
        EXPECT_EQ(LoadFile(path, &block), 0u);
        EXPECT_EQ(block, nullptr);
    }
}

TEST_F(Operations, TheChecksumTakesTheOddBytesFromTheFront) {
    // Five bytes leave one over, so 'a' (0x61) is added by itself and "bcde" as the little-endian
    // word 0x65646362, which gives 0x656463C3. In the 40002-byte case two bytes add 255 each and
    // 10000 words of all ones each subtract one, modulo 2^32.
    EXPECT_EQ(FileChecksum(Make("f", "abcde")), 0x656463C3u);
    EXPECT_EQ(FileChecksum(Make("f", "abc")), 0x126u);
    EXPECT_EQ(FileChecksum(Make("f", std::string(40002, '\xFF'))), 2u * 255 - 10000);
    EXPECT_EQ(FileChecksum(At("none")), 0u);
}

TEST_F(Operations, FlagsChooseWhatIsListed) {
    Reset({{"empty", ""}, {"full", "x"}, {"sub/deep/a", "x"}, {"sub/b", "x"}, {"sub/empty", ""}});
    EXPECT_EQ(List("", kListNonEmptyFiles), Names{"full"});
    EXPECT_EQ(List("", kListAllFiles), (Names{"empty", "full"}));
    // Given together, the flag for files with content wins over the one for all files.
    EXPECT_EQ(List("", kListAllFiles | kListNonEmptyFiles), Names{"full"});
    EXPECT_EQ(List("", kListFolders | kListFullPaths), Names{m_folder.Path("sub")});
    EXPECT_EQ(List("", kListAllFiles, "full"), Names{"empty"});
    // The excluded name is compared with regard to case, unlike the patterns in the next test.
    EXPECT_EQ(List("", kListAllFiles, "FULL"), (Names{"empty", "full"}));

    ListMgr<KIVustring> list;
    EXPECT_FALSE(FileList(list, At("none")));
    EXPECT_TRUE(FileListRecursive(list, At(""), kListFolders));
    // The result tells whether the list holds anything, not whether this call found something. The
    // same missing folder gave false while the list was empty and gives true now.
    EXPECT_TRUE(FileList(list, At("none")));
    // Files below the top come first, deepest folder leading, with full paths although no such
    // flag was given. The top level follows the flags, so "sub" appears by bare name and "full" is
    // absent.
    EXPECT_EQ(NamesOf(list), (Names{m_folder.Path("sub\\deep\\a"), m_folder.Path("sub\\b"), "sub"}));
}

TEST_F(Operations, PatternsAreThoseOfWindows) {
    const Names all = {"a.cfg", "ab.CFG", "b.cfg2", "plain", "x.y.z", "É.cfg"};
    const std::pair<std::string, Names> cases[] = {
        {"*.cfg", {"a.cfg", "ab.CFG", "É.cfg"}},
        {"*.*", all},
        {"*.", {"plain"}},
        {"?.cfg", {"a.cfg", "É.cfg"}},
        {"a??.cfg?", {"a.cfg", "ab.CFG"}},
        {"a?cfg", {}},
        {"plain.*", {"plain"}},
        {"é*", {"É.cfg"}},
        {"*.*.z", {"x.y.z"}},
        {"", {}},
        {std::string(200, '*') + "q", {}},
    };
    for (const auto& [pattern, matches] : cases) {
        FileTree left;
        for (const std::string& name : all) left[name] = "x";
        Reset(left);
        // Listing takes the ending without its star, so the pointer steps past it and ".cfg" must
        // choose the same files as "*.cfg" does for deletion.
        if (pattern.starts_with("*.c")) {
            EXPECT_EQ(List(pattern.c_str() + 1, kListAllFiles), matches);
        }
        EXPECT_EQ(FileDeleteMultipleFiles(At(""), Kiv(pattern), false), !matches.empty());
        for (const std::string& name : matches) left.erase(name);
        EXPECT_EQ(Tree(), left) << pattern;
    }
}

TEST_F(Operations, DatesAreUtcInTwoOrders) {
    using namespace std::chrono;
    const auto moment = sys_days{2011y / June / 17} + 14h + 3min + 9s;
    fs::last_write_time(NativePath(m_folder.Write("f", "x")), file_clock::from_sys(moment));
    ListMgr<KIVustring> list;
    ListMgr<KIVustring> dates;
    // Both passes append to the same lists. Without times the order is month, day, year; with them
    // it is year, month, day and then the time, and no part is padded with zeros.
    for (bool withTimes : {false, true}) FileList(list, At(""), "", "", &dates, kListAllFiles, &withTimes);
    EXPECT_EQ(NamesOf(dates), (Names{"6/17/2011", "2011/6/17-14:3:9"}));
}

TEST_F(Operations, DeletingByPatternEntersOnlyMatchingFolders) {
    Reset({{"a.tmp", "x"}, {"keep", "x"}, {"d.tmp/b.tmp", "x"}, {"e.tmp/keep", "x"}, {"other/c.tmp", "x"}});
    MakeReadOnly(m_folder.Path("a.tmp"));
    // The read-only a.tmp goes too, and without recursion the file in d.tmp stays.
    EXPECT_TRUE(FileDeleteMultipleFiles(At(""), "*.tmp", false));
    EXPECT_TRUE(m_folder.Has("d.tmp/b.tmp"));
    EXPECT_FALSE(FileDeleteMultipleFiles(At(""), "*.tmp", true)) << "no file of the folder itself matched";
    EXPECT_FALSE(m_folder.Has("d.tmp"));
    // Only folders whose own name matches are entered, so other/c.tmp survives. An entered folder
    // is removed once it is empty: d.tmp goes, while e.tmp stays for the sake of its remaining
    // file.
    EXPECT_EQ(Tree(), (FileTree{{"keep", "x"}, {"e.tmp/keep", "x"}, {"other/c.tmp", "x"}}));
}

TEST_F(Operations, RemovingAFolderGoesOnlyAsDeepAsAsked) {
    Reset({{"d/f", "x"}, {"d/sub/g", "x"}});
    EXPECT_FALSE(FileRemoveDir(At("d"), false, true));
    EXPECT_TRUE(m_folder.Has("d/f"));
    // The second argument lets files go and the third lets subfolders go. A call that fails
    // because of a subfolder has still deleted the files beside it.
    EXPECT_FALSE(FileRemoveDir(At("d"), true, false));
    EXPECT_EQ(Tree(), (FileTree{{"d/sub/g", "x"}}));
    EXPECT_TRUE(FileRemoveDir(At("d\\"), true, true));
    EXPECT_FALSE(m_folder.Has("d"));

    // With every listing and deletion failed, so that a fault here cannot empty a real folder.
    const Fault guard(Resource::File, 1);
    EXPECT_FALSE(FileDeleteMultipleFiles("", "*", true));
    // No counted call means that the empty folder name was refused before anything was listed or
    // deleted. The count is read before the next call, for which just the result is checked.
    EXPECT_EQ(guard.Calls(), 0u);
    EXPECT_FALSE(FileRemoveDir("", true, true));
}

TEST_F(Operations, LinksAreRemovedAndNeverEntered) {
    Reset({{"outside/f", "x"}, {"tree/g", "x"}});
    std::error_code unsupported;
    fs::create_directory_symlink("../outside", NativePath(m_folder.Path("tree/folder")), unsupported);
    if (unsupported) GTEST_SKIP() << "this runtime cannot make links";
    fs::create_symlink("../outside/f", NativePath(m_folder.Path("tree/file")));
    fs::create_symlink("nowhere", NativePath(m_folder.Path("tree/dangling")));
    // Clearing the read-only mark through the link would change the file outside the tree. The
    // failed FileErase below proves that the mark is still there.
    MakeReadOnly(m_folder.Path("outside/f"));

    EXPECT_TRUE(FileRemoveDir(At("tree"), true, true));
    EXPECT_FALSE(FileErase(At("outside\\f"))) << "it is still read-only";
    EXPECT_EQ(Tree(), (FileTree{{"outside/f", "x"}}));
}

TEST_F(Operations, WalksListLinksToFoldersButNeverEnterThem) {
    Reset({{"tree/f", "1"}, {"tree/sub/g", "2"}});
    const FolderLink self(m_folder.Path("tree/self"), ".");
    if (!self.Made()) GTEST_SKIP() << "this system cannot make links";
    // Both links lead back to the tree itself, so a walk that entered them would go round in
    // circles.
    const FolderLink parent(m_folder.Path("tree/sub/up"), "..");

    ListMgr<KIVustring> list;
    EXPECT_TRUE(FileListRecursive(list, At("tree"), kListFolders | kListNonEmptyFiles));
    Names listed = NamesOf(list);
    std::ranges::sort(listed);
    // The link at the top is listed like a folder, but nothing behind it is. The link "up" is
    // missing because below the top just files are listed.
    EXPECT_EQ(listed, (Names{m_folder.Path("tree\\sub\\g"), "f", "self", "sub"}));

    EXPECT_TRUE(FileCopyDir(At("tree"), At("folder"), true, true));
    EXPECT_EQ(FileCopyRecursive(At("tree"), At("listed")), kFileCopyDone);
    for (const std::string copy : {"folder", "listed"}) {
        EXPECT_EQ(ReadTree(m_folder.Path(copy)), (FileTree{{"f", "1"}, {"sub/g", "2"}})) << copy;
        EXPECT_FALSE(m_folder.Has(copy + "/self") || m_folder.Has(copy + "/sub/up")) << copy;
    }
}

TEST_F(Operations, ANameWithABackslashIsNeverTakenForAPath) {
    if (fs::path::preferred_separator == '\\') GTEST_SKIP() << "this system has no such names";
    Reset({{"outside", "x"}, {"tree/f", "x"}});
    // The backslash belongs to the file's real name here. Were it read as a separator, the
    // deletion would climb out of the tree and hit "outside".
    std::ofstream(NativePath(m_folder.Path("tree")) / "..\\outside") << "x";
    EXPECT_FALSE(FileDeleteMultipleFiles(At("tree"), "*", true));
    EXPECT_TRUE(m_folder.Has("outside") && !m_folder.Has("tree/f"));
}

using OperationsDeathTest = Operations;

TEST_F(OperationsDeathTest, AfterTeardownOnlyListingsWork) {
    const auto afterTeardown = [this] {
        const KIVustring path = Make("f", "x");
        // Opened before the teardown, so that calls on a handle that outlives it can be tried as
        // well.
        CKivFileHandleBase* file = FileOpen(path, kAccessReadWrite);
        GetKIVUtilGlobals()->TryTeardown();

        char text[] = " a ";
        EXPECT_FALSE(FileOpen(path, kAccessWrite) || FileOpenMemory(text, 1, kAccessRead) ||
                     FileExists(path));
        EXPECT_FALSE(FileErase(path) || FileMove(path, At("g")) || FileCopy(path, At("g"), true));
        EXPECT_FALSE(FileCreateDir(At("d")) || FileRemoveDir(At(""), true, true) ||
                     FileCopyDir(At(""), At("d"), true, true));
        EXPECT_FALSE(FileWrite(file, "y", 1) || FileLength(file) || LoadFile(path, nullptr) ||
                     FileStripName(text));
        EXPECT_EQ(FileTell(file), -1);
        // The refused close leaves the pointer set, so the test still owns the object and deletes
        // it itself.
        EXPECT_TRUE(!FileClose(file) && file);
        delete file;
        EXPECT_EQ(List("", kListAllFiles | kListFolders), Names{"f"});
        EXPECT_EQ(m_folder.Read("f"), "x");
        // The lambda runs in a child process, where failed expectations would go unseen. The exit
        // code carries them out: zero means that none failed.
        os::ExitAtOnce(HasFailure());
    };
    EXPECT_EXIT(afterTeardown(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kiv::test
