/// @file
/// Files for tests, made and examined without the libraries under test.
///
/// Paths are UTF-8 on both targets, and either separator serves. Letter case must be exact.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace kiv::test {

/// A new, empty folder below the current one, removed with its contents at the end of the scope.
/// It is named after the running test, so the child process of a death test gets the same folder.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// The folder's absolute path, without a final separator.
    const std::string& Path() const { return m_path; }

    /// The absolute path of something in the folder, joined with a backslash.
    std::string Path(std::string_view relative) const;

    /// Writes a file, with any folders that it needs, and answers its absolute path.
    std::string Write(std::string_view relative, std::string_view bytes) const;

    std::string Read(std::string_view relative) const;
    bool Has(std::string_view relative) const;

    /// Removes everything in the folder.
    void Clear() const;

private:
    std::string m_path;
};

/// The path as the standard library wants it.
std::filesystem::path NativePath(std::string_view path);

/// The path as the libraries spell it.
std::string WithBackslashes(std::string path);

/// Creates or replaces a file, with any folders that it needs. A failure fails the test.
void WriteWholeFile(std::string_view path, std::string_view bytes);

/// A file's bytes. A file that cannot be opened fails the test.
std::string ReadWholeFile(std::string_view path);

/// True for a file or a folder.
bool PathExists(std::string_view path);

void MakeFolders(std::string_view path);
void MakeReadOnly(std::string_view path);
void MakeWritable(std::string_view path);

/// The bytes of each file, by its path relative to the top folder, with '/' between the names.
using FileTree = std::map<std::string, std::string>;

/// Every file below a folder; nothing for a folder that does not exist.
FileTree ReadTree(std::string_view folder);
void WriteTree(std::string_view folder, const FileTree& files);

}  // namespace kiv::test
