/// @file
/// Running this test program from a folder whose path is as long as a test needs.
#pragma once

#include <filesystem>
#include <string>

namespace kiv::test {

/// A folder below `base` whose absolute path has `length` characters, made of names short enough for every
/// file system.
std::filesystem::path FolderOfLength(const std::string& base, size_t length);

/// Puts this program and the libraries beside it into `folder`, and runs its disabled test `test` there, as
/// "Suite.DISABLED_Name". Under Wine, which starts no program from a path of more than 260 characters, the
/// program is only started, through the system below: the caller waits for what it leaves. False when it
/// did not start, or on Linux did not succeed.
bool RunDisabledTestFrom(const std::filesystem::path& folder, const std::string& test);

}  // namespace kiv::test
