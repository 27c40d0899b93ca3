// The rules for names and files that both targets keep, seen through the thinnest functions above the layer.
#include "kivbase/os/file_system.h"

#include <gtest/gtest.h>

#include "kivbase/files/file_io.h"
#include "kivbase/files/file_list.h"
#include "kivbase/files/file_operations.h"
#include "support/files.h"
#include "support/seam.h"
#include "support/text.h"

namespace kiv::test {
namespace {

// Each test gets a new folder. `At` makes the name that is handed to the library, while `Tree`
// reads back the names and contents that are really on disk.
class FileSystem : public testing::Test {
protected:
    KIVustring At(std::string_view relative) const { return Kiv(m_folder.Path(relative)); }
    FileTree Tree() const { return ReadTree(m_folder.Path()); }

    ScratchFolder m_folder;
};

TEST_F(FileSystem, NamesAreFoundInAnyCaseWithEitherSeparator) {
    m_folder.Write("Карты/Émile €😀.Dat", "abc");
    m_folder.Write("café", "abc");
    // Repeated separators and "." drop out, and "none\.." cancels itself although there is no such
    // folder. The last name is not UTF-8: its byte C9 is taken as É of a one-byte character set
    // and matches "café" in the other case.
    for (const char* path :
         {"Карты\\Émile €😀.Dat", "кАРТЫ/éMILE €😀.dat", "карты\\\\.\\none\\..\\émile €😀.dat", "CAF\xC9"}) {
        os::FileFacts facts;
        EXPECT_EQ(os::QueryPath(At(path).c_str(), facts), os::Lookup::Found) << path;
        EXPECT_EQ(facts.size, 3u);
    }
    // Accents count, "?" is no wildcard, and a file used as a folder is reported as missing.
    for (const char* path : {"cafe", "caf?", "none\\café", "café\\below"}) {
        os::FileFacts facts;
        EXPECT_EQ(os::QueryPath(At(path).c_str(), facts), os::Lookup::Missing) << path;
    }
}

TEST_F(FileSystem, CreatingUsesExistingNamesAndKeepsNewOnes) {
    m_folder.Write("Maps/Old", "abc");
    for (const char* path : {"MAPS\\old", "maps\\Nëw\\File", "\xE9t\xE9"})
        EXPECT_TRUE(OpenFile(FileOpen(At(path), kAccessWrite)));
    EXPECT_FALSE(FileOpen(At("a*b"), kAccessWrite));
    // "Maps/Old" keeps its spelling but loses its "abc", as opening for writing empties a file.
    // The missing folder "Nëw" was made on the way, and the name given in single bytes is stored
    // as "été".
    EXPECT_EQ(Tree(), (FileTree{{"Maps/Old", ""}, {"Maps/Nëw/File", ""}, {"été", ""}}));
}

TEST_F(FileSystem, ALargeFolderShowsEveryChangeAtOnce) {
    const auto add = [&](int first, int last) {
        for (int number = first; number <= last; ++number) {
            const std::string name = std::to_string(number);
            // Asking just before the write means that a remembered "missing" would make the check
            // after it fail. An `ASSERT` in here leaves only the lambda, not the test.
            ASSERT_FALSE(FileExists(At("big\\FILE" + name)));
            m_folder.Write("big/file" + name, "");
            ASSERT_TRUE(FileExists(At("big\\FILE" + name)));
        }
    };
    add(1, 700);
    std::filesystem::rename(NativePath(m_folder.Path("big/file1")), NativePath(m_folder.Path("big/moved")));
    EXPECT_TRUE(FileExists(At("big\\MOVED")));
    // The rename has freed "file1", so `add` must first find it missing. After `Clear` the same
    // goes for 700, which existed before.
    add(1, 1);

    m_folder.Clear();
    add(700, 701);
}

TEST_F(FileSystem, AReaderKeepsItsPositionWhileTheFileGrows) {
    m_folder.Write("download", "abcdef");
    const OpenFile reader(FileOpen(At("download"), kAccessRead));
    char bytes[8] = {};
    ASSERT_EQ(FileRead(reader.get(), bytes, 2), 2u);
    ASSERT_EQ(FileWrite(OpenFile(FileOpen(At("download"), kAccessAppend)).get(), "gh", 2), 2u);
    EXPECT_EQ(FileTell(reader.get()), 2);
    // The position goes from 2 to 3, so the read yields "def" and the appended "gh". It asks for 7
    // of the 8 bytes, which leaves the last one zero as a terminator.
    EXPECT_EQ(FileSeek(reader.get(), 1, kSeekCurrent), 0);
    EXPECT_EQ(FileRead(reader.get(), bytes, 7), 5u);
    EXPECT_STREQ(bytes, "defgh");
}

TEST_F(FileSystem, FoldersAreListedInTheOrderOfCapitals) {
    for (const char* name : {"b", "_", "é", "C", "a", ".dot"}) m_folder.Write(name, "x");
    ListMgr<KIVustring> list;
    FileList(list, At(""));
    std::string names;
    for (const KIVustring* name : list) names += Std(*name) + ' ';
    // Compared as capitals, "a" counts as 41 hex and comes before "_" at 5F; by its own code, 61,
    // it would come after.
    EXPECT_EQ(names, ".dot a b C _ é ");
}

TEST_F(FileSystem, AMoveNeverReplacesButMayChangeCase) {
    WriteTree(m_folder.Path(), {{"a", "1"}, {"b", "2"}, {"d/f", "3"}});
    MakeFolders(m_folder.Path("empty"));
    // The target may not exist, not even in another case or as an empty folder, and its parent
    // folder is not created. The last pair has no source.
    for (const auto& [from, to] :
         {std::pair{"a", "b"}, {"a", "B"}, {"d", "empty"}, {"a", "none\\a"}, {"none", "c"}}) {
        EXPECT_EQ(FileMove(At(from), At(to)), 0) << from << " to " << to;
    }
    EXPECT_EQ(FileMove(At("a"), At("A")), 1);
    EXPECT_EQ(FileMove(At("D"), At("empty\\e")), 1);
    // Wine accepts a change of case alone, but does not carry it out.
    const bool mayKeepCase = std::filesystem::path::preferred_separator == '\\';
    const char* renamed = mayKeepCase && Tree().contains("a") ? "a" : "A";
    EXPECT_EQ(Tree(), (FileTree{{renamed, "1"}, {"b", "2"}, {"empty/e/f", "3"}}));
}

TEST_F(FileSystem, MoveOverReplacesOrLeavesBothFiles) {
    WriteTree(m_folder.Path(), {{"new", "1"}, {"old", "2"}});
    {
        // The fault lasts until the closing brace, so the moves below it run undisturbed.
        const Fault fault(os::FileOperation::Move, 1);
        EXPECT_FALSE(os::MoveOver(At("new").c_str(), At("old").c_str()));
    }
    EXPECT_FALSE(os::MoveOver(At("none").c_str(), At("old").c_str()));
    // Neither the failed move nor the missing source may have cost the old file its contents.
    EXPECT_EQ(Tree(), (FileTree{{"new", "1"}, {"old", "2"}}));
    EXPECT_TRUE(os::MoveOver(At("NEW").c_str(), At("old").c_str()));
    EXPECT_TRUE(os::MoveOver(At("old").c_str(), At("free").c_str()));
    EXPECT_EQ(Tree(), (FileTree{{"free", "1"}}));
}

TEST_F(FileSystem, ANameFitsAFolderUpTo255Characters) {
    const std::string longest(255, 'n'), tooLong(256, 'n');
    EXPECT_TRUE(os::NameFits(longest.data(), longest.size()));
    EXPECT_FALSE(os::NameFits(tooLong.data(), tooLong.size()));
    // Writing such a file shows that the limit of `NameFits` agrees with the real file system.
    WriteWholeFile(m_folder.Path(longest), "fits");
    EXPECT_EQ(m_folder.Read(longest), "fits");
}

TEST_F(FileSystem, AReadOnlyFileCanBeNeitherErasedNorReplaced) {
    WriteTree(m_folder.Path(), {{"f", "1"}, {"g", "2"}});
    MakeReadOnly(m_folder.Path("f"));
    EXPECT_FALSE(FileErase(At("f")));
    // The refusal must spare the source as well: "g" is still there in the tree below.
    EXPECT_FALSE(os::MoveOver(At("g").c_str(), At("f").c_str()));
    EXPECT_FALSE(OpenFile(FileOpen(At("f"), kAccessWrite)));
    EXPECT_EQ(Tree(), (FileTree{{"f", "1"}, {"g", "2"}}));
}

}  // namespace
}  // namespace kiv::test
