// Paths as values and as texts.
#include "fixture.h"
#include "kivbase/files/path_text.h"

namespace kiv::test {
namespace {

// Checks how KivFileName takes a path text apart, edits it, hashes it and sorts it, and how the
// path text functions change a char array in place. The FileName tests build their values from one
// text, from a folder and a name, or from a list of folders, and compare what the getters give
// back. The PathText tests hand over a local array and compare its contents afterwards, so both
// the text and its terminator count.
TEST(FileName, SplitsAtTheLastSeparator) {
    const struct {
        std::string path, folder, name;
    } cases[] = {
        {R"(C:\maps\a.dat)", R"(C:\maps\)", "a.dat"},
        {"C:/maps/a.dat", R"(C:\maps\)", "a.dat"},
        {R"(C:\maps\)", R"(C:\)", "maps"},
        {"C:/", R"(C:\)", ""},
        {"a.dat", "", "a.dat"},
        {R"(\file.txt)", "", "file.txt"},
        {R"(\)", R"(\)", ""},
        {R"(\\server\share\f)", R"(\\server\share\)", "f"},
        {"", "", ""},
        {std::string(150, '/') + "f", std::string(100, '\\') + std::string(49, '/'), "f"},
    };
    for (const auto& c : cases) {
        const KivFileName path(Kiv(c.path));
        EXPECT_EQ(Std(path.GetFullPath(false)), c.folder) << c.path;
        EXPECT_EQ(Std(path.GetFileName(true)), c.name) << c.path;
        EXPECT_EQ(path.IsDirectory(), c.name.empty());
    }
}

TEST(FileName, NamesItsFolders) {
    const struct {
        const char *folder, *name, *last, *above, *parentPath;
        Names parts;
    } cases[] = {
        {R"(C:\a\b)", "b", "b", "a", R"(C:\a\)", {"C:", "a", "b"}},
        {R"(C:\)", "C:", "", "", "", {"C:"}},
        {"NA/data/", "data", "data", "", R"(NA\)", {"NA", "data"}},
        {R"(\a\\b\)", "b", "b", "", R"(\a\)", {R"(\a)", "b"}},
        {R"(\\server\share\x\)", "x", "x", "share", R"(\\server\share\)", {R"(\)", "server", "share", "x"}},
        {"", "", "", "", "", {}},
    };
    // The list is shared by the cases, so GetPath has to replace the old entries; if it added to
    // them, the counts below would be too high.
    ListMgr<KIVustring> parts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // With an empty name the whole first text is the folder, whether or not it ends in a
        // separator.
        const KivFileName path(c.folder, "");
        EXPECT_EQ(path.GetFolderName(), c.name);
        EXPECT_EQ(path.GetParentDirectory(false), c.last);
        EXPECT_EQ(path.GetParentDirectory(true), c.above);
        EXPECT_EQ(path.GetParentDirectoryPath(), c.parentPath);
        path.GetPath(parts, false);
        EXPECT_EQ(NamesOf(parts), c.parts);
        path.GetPath(parts, true);
        // Asking for the file name adds one entry even when that name is empty, so the empty path
        // gives 0 + 1 entries.
        EXPECT_EQ(parts.Count(), c.parts.size() + 1);

        // A preset value shows that a path with no folder above returns false and leaves the
        // output as it was.
        KivFileName out("old", "name");
        EXPECT_EQ(path.GetParentDirectory(out, true), *c.above != '\0');
        EXPECT_EQ(out, *c.above ? KivFileName(c.above, "") : KivFileName("old", "name"));
    }
}

TEST(FileName, IsEditedPieceByPiece) {
    ListMgr<KIVustring> folders;
    // Empty folders vanish, and a folder that brings its own separator gets no second one.
    for (const char* folder : {"", "Data/", "", "É"}) folders.Add(folder);
    KivFileName path(folders, "A.tar.gz");
    EXPECT_EQ(path.GetFullPath(true), R"(Data/É\A.tar.gz)");
    EXPECT_EQ(path.GetExtension(), "gz");
    // The steps build on one another: an empty extension takes off the last one, so A.tar.y
    // becomes A.tar and then A. The leading dot is optional.
    for (const auto& [extension, name] :
         {std::pair{"x", "A.tar.x"}, {".y", "A.tar.y"}, {"", "A.tar"}, {"", "A"}, {"z", "A.z"}}) {
        path.SetExtension(extension);
        EXPECT_EQ(path.GetFileName(true), name);
    }
    const KivFileName before = path;
    path.NormalizeSlashes();
    EXPECT_NE(path, before);
    path.ToLower();
    EXPECT_EQ(path.GetFullPath(true), R"(data\é\a.z)");
    // Appending a folder drops the file name, so a.z is gone from the result.
    path.AppendFolder("more");
    EXPECT_EQ(path.GetFullPath(true), R"(data\é\more\)");
    EXPECT_EQ(KivFileName(".profile").GetFileName(false), "");
    EXPECT_EQ(KivFileName("a.b\\c").GetExtension(), "");
}

TEST(FileName, HashesSignedBytesAndSortsEqualRootsDescending) {
    EXPECT_EQ(KivFileName("", "abc").HashValue(), 0x63636262u);
    // The byte 0xE9 is negative as a signed char and extends to 0xFFFFFFE9, hence the high byte
    // 0xFF. The hashes of the name and the folder are combined by XOR.
    EXPECT_EQ(KivFileName("/", "\xE9").HashValue(), 0xFFE916E8u ^ 0x002F2F2Eu);

    ListMgr<KivFileName> paths;
    for (const char* path : {"x\\é.a", "x\\b.a", "a\\b.z", "y\\b.a", "z\\.a"}) paths.Add(KivFileName(path));
    // The list iterates over pointers, while the comparison takes pointers to them, as qsort would
    // pass. The name without extension sorts upwards; the three paths with root b then come out as
    // y, x, a.
    std::sort(paths.begin(), paths.end(),
              [](auto* a, auto* b) { return CompareKivFileNamesByRoot(&a, &b) < 0; });
    Names sorted;
    for (const KivFileName* path : paths) sorted.push_back(Std(path->GetFullPath(true)));
    EXPECT_EQ(sorted, (Names{"z\\.a", "y\\b.a", "x\\b.a", "a\\b.z", "x\\é.a"}));
}

TEST(PathText, AppendSlashKeepsWithinTheBuffer) {
    const struct {
        std::string text;
        int size;
        const char* result;
    } cases[] = {{"dir  ", 10, "dir\\"}, {"dir", 4, "dir"},     {"dir", 5, "dir\\"},
                 {"dir/", 10, "dir/"},   {"d\\ ", -1, "d\\\\"}, {"", 2, "\\"}};
    for (const auto& c : cases) {
        char path[16] = {};
        c.text.copy(path, sizeof path);
        FileAppendSlash(path, c.size);
        EXPECT_STREQ(path, c.result);
    }
}

TEST(PathText, NamesAreCleanedAndStripped) {
    char name[] = "my file-1.txt'\\/:*?\"<>|&é";
    FileNameCleanup(name, 99);
    EXPECT_STREQ(name, "my_file1txté");
    FileNameCleanup(name, 2);
    EXPECT_STREQ(name, "my");

    char padded[] = " \t\v a b\f\r\n";
    EXPECT_EQ(FileStripName(padded), 3u);
    EXPECT_STREQ(padded, "a b");
    char blank[] = "  ";
    EXPECT_EQ(FileStripName(blank), 0u);
    EXPECT_STREQ(blank, "");
}

TEST(PathText, SizesChangeUnitJustAboveEachPower) {
    const std::pair<uint32_t, const char*> cases[] = {{0, ""},
                                                      {1, "0.0 KB"},
                                                      {1536, "1.5 KB"},
                                                      {1 << 20, "1024.0 KB"},
                                                      {(1 << 20) + 1, "1.0 MB"},
                                                      {1 << 30, "1024.0 MB"},
                                                      {(1 << 30) + 1, "1.0 GB"},
                                                      {UINT32_MAX, "4.0 GB"}};
    // The limits are exclusive: exactly 1 << 20 bytes are still 1024.0 KB, and one more makes 1.0
    // MB. Zero gives an empty text.
    for (const auto& [bytes, text] : cases) EXPECT_EQ(GetFileSizeStr(bytes), text);
}

}  // namespace
}  // namespace kiv::test
