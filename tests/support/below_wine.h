/// @file
/// Starting a program of the system below Wine, for what Wine itself cannot do.
#pragma once

#if defined(_WIN32)
#include <filesystem>
#include <string>

namespace kiv::test {

/// Starts a program below Wine, such as L"Z:\\bin\\ln", on paths relative to the current folder, which it
/// shares. Wine cannot wait for such a program, so the caller waits for its work. False when it did not
/// start.
bool StartBelowWine(const wchar_t* program, std::wstring arguments);

/// A relative path as such a program takes it: in double quotes, with forward slashes.
std::wstring QuotedBelowWine(const std::filesystem::path& path);

}  // namespace kiv::test
#endif
