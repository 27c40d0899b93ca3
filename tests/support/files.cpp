/*
 * Gives tests scratch folders and whole-file access through the standard library. Paths arrive as
 * UTF-8 with either separator, pass through NativePath on their way to the file system, and come
 * back from it with '/' by way of Utf8. Removal ignores errors, since a missing path is normal
 * there, while a failed read or write fails the running test.
 */
#include "support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

namespace kiv::test {
namespace {

namespace fs = std::filesystem;

// Numbers the folders alive at once: two in one test end in -0 and -1. Folders must go in the
// reverse order of their making, or a number still in use is given out again.
std::atomic<int> g_liveFolders;

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.generic_u8string();
    return {text.begin(), text.end()};
}

/// Short, to stay clear of the limit on the length of a path.
std::string FolderName() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string title = test ? std::string(test->test_suite_name()) + test->name() : "";
    const auto hash = static_cast<uint32_t>(std::hash<std::string>{}(title));
    return "t" + std::to_string(hash) + "-" + std::to_string(g_liveFolders++);
}

/// Read-only files go too. Links are removed, not followed.
void RemoveTree(const fs::path& path) {
    std::error_code ignored;
    const fs::file_status status = fs::symlink_status(path, ignored);
    // Changing permissions would follow a link to its target, so links are skipped. The rest gain
    // owner rights first, for a folder must be readable to be listed and writable to be emptied.
    if (!fs::is_symlink(status)) fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    if (fs::is_directory(status)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(path, ignored))
            RemoveTree(entry.path());
    }
    // The entries must be gone by now, because this removes a folder only when it is empty.
    fs::remove(path, ignored);
}

}  // namespace

ScratchFolder::ScratchFolder() : m_path(Utf8(fs::current_path() / FolderName())) {
    // A run that died may have left a folder of the same name.
    Clear();
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(NativePath(m_path));
    --g_liveFolders;
}

std::string ScratchFolder::Path(std::string_view relative) const {
    return m_path + '\\' + std::string(relative);
}

std::string ScratchFolder::Write(std::string_view relative, std::string_view bytes) const {
    WriteWholeFile(Path(relative), bytes);
    return Path(relative);
}

std::string ScratchFolder::Read(std::string_view relative) const {
    return ReadWholeFile(Path(relative));
}

bool ScratchFolder::Has(std::string_view relative) const {
    return PathExists(Path(relative));
}

void ScratchFolder::Clear() const {
    RemoveTree(NativePath(m_path));
    MakeFolders(m_path);
}

fs::path NativePath(std::string_view path) {
    std::u8string text(path.begin(), path.end());
    // Outside Windows a backslash is an ordinary character in a name, so both separators become
    // '/' first. The char8_t text makes the path constructor read UTF-8.
    std::replace(text.begin(), text.end(), u8'\\', u8'/');
    return fs::path(text).make_preferred();
}

std::string WithBackslashes(std::string path) {
    std::ranges::replace(path, '/', '\\');
    return path;
}

void WriteWholeFile(std::string_view path, std::string_view bytes) {
    const fs::path native = NativePath(path);
    if (native.has_parent_path()) fs::create_directories(native.parent_path());
    std::ofstream file(native, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may fail to reach the file only here, so the state is checked after closing.
    file.close();
    EXPECT_TRUE(file.good()) << "cannot write " << path;
}

std::string ReadWholeFile(std::string_view path) {
    const std::ifstream file(NativePath(path), std::ios::binary);
    EXPECT_TRUE(file.is_open()) << "cannot read " << path;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

bool PathExists(std::string_view path) {
    std::error_code ignored;
    return fs::exists(NativePath(path), ignored);
}

void MakeFolders(std::string_view path) {
    fs::create_directories(NativePath(path));
}

void MakeReadOnly(std::string_view path) {
    fs::permissions(NativePath(path), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

void MakeWritable(std::string_view path) {
    fs::permissions(NativePath(path), fs::perms::owner_write, fs::perm_options::add);
}

FileTree ReadTree(std::string_view folder) {
    FileTree files;
    const fs::path top = NativePath(folder);
    std::error_code missing;
    // A folder that cannot be opened gives an end iterator, hence an empty tree. Links to folders
    // are not entered.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top, missing)) {
        if (!entry.is_regular_file()) continue;
        files[Utf8(entry.path().lexically_relative(top))] = ReadWholeFile(Utf8(entry.path()));
    }
    return files;
}

void WriteTree(std::string_view folder, const FileTree& files) {
    for (const auto& [name, bytes] : files) WriteWholeFile(std::string(folder) + '/' + name, bytes);
}

}  // namespace kiv::test
