#include "kivbase/system/folders.h"

#include <gtest/gtest.h>

#include "kivbase/system/dyna_load.h"
#include "support/files.h"
#include "support/text.h"

namespace kiv::test {
namespace {

std::string Ask(void (*function)(char*, int32_t), size_t size) {
    std::string buffer(size + 1, '#');
    function(buffer.data(), static_cast<int32_t>(size));
    EXPECT_EQ(buffer.back(), '#');
    return buffer.c_str();
}

TEST(Folders, ModuleFolderIsWholeOrEmpty) {
    const std::string folder = Ask(GetThisDirectory, 4096);
    ASSERT_TRUE(folder.ends_with('/') || folder.ends_with('\\')) << folder;
    EXPECT_TRUE(PathExists(folder + "system_test" PROGRAM_SUFFIX));

    EXPECT_EQ(Ask(GetThisDirectory, folder.size() + 1), folder);
    EXPECT_EQ(Ask(GetThisDirectory, folder.size()), "") << "never an ancestor, and never unterminated";
    EXPECT_EQ(Ask(GetThisDirectory, 0), "#");
    EXPECT_EQ(Ask(GetLoggingDirectory, folder.size() + 1), folder);
    EXPECT_EQ(Ask(GetLoggingDirectory, folder.size()), "\\");
    EXPECT_EQ(Ask(GetLoggingDirectory, 1), "");

    std::string ofLibrary(4096, '#');
    GetRuntimeDirectory(DynaLoad("sample_plugin"), ofLibrary.data(), 4096);
    EXPECT_EQ(ofLibrary.c_str(), folder);
}

TEST(Folders, DataFolderNameIsAlwaysTerminated) {
    EXPECT_EQ(Ask(GetDataRootDirectory, 7), "navaro");
    EXPECT_EQ(Ask(GetDataRootDirectory, 6), "navar");
    EXPECT_EQ(Ask(GetDataRootDirectory, 0), "#");
}

#if defined(_WIN32)
// Only here is there a drive whose root an ordinary user may add a folder to.
TEST(Folders, StorageCardIsTheFolderThatHoldsTheData) {
    namespace fs = std::filesystem;
    const fs::path home = fs::current_path();
    const fs::path card = fs::temp_directory_path().root_path() / L"!Kiv c\u00E4rd";
    fs::create_directories(card / "navaro");
    fs::current_path(card);

    char name[32];
    EXPECT_FALSE(GetStoragePath(name, 11));
    EXPECT_TRUE(GetStoragePath(name, 12));
    EXPECT_STREQ(name, "\\!Kiv c\xC3\xA4rd");
    fs::remove(card / "navaro");
    EXPECT_FALSE(GetStoragePath(name, sizeof name));

    fs::current_path(home);
    fs::remove(card);
}
#endif

TEST(Folders, PathIsCutAfterItsLastSeparator) {
    const std::tuple<WideString, int, WideString> cases[] = {
        {KIV_W("a\\b/c.txt"), 9, KIV_W("a\\b/")},
        {KIV_W("a\\b/c.txt"), 2, KIV_W("a\\")},
        {KIV_W("a\\b/c.txt"), 3, KIV_W("a\\b/c.txt")},
        {KIV_W("a\\b"), -1, KIV_W("a\\b")},
        {KIV_W("\\b"), 0, KIV_W("")},
        {KIV_W("name"), 4, KIV_W("")},
    };
    for (auto [path, length, expected] : cases) {
        TruncatePathToLastSlash(path.data(), length);
        EXPECT_EQ(path.c_str(), expected) << length;
    }
}

}  // namespace
}  // namespace kiv::test
