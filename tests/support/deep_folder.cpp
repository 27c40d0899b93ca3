#include "support/deep_folder.h"

#include <cstdlib>

#include "kivbase/os/modules.h"
#include "support/below_wine.h"
#include "support/files.h"

namespace kiv::test {

namespace fs = std::filesystem;

namespace {

/// Puts this program and the libraries beside it into `folder`, and answers the program's path there.
fs::path CopyProgramTo(const fs::path& folder) {
    const fs::path program = NativePath(os::ModulePath(nullptr).c_str());
    for (const auto& entry : fs::directory_iterator(program.parent_path())) {
        const std::string name = entry.path().filename().string();
        const bool library = name.ends_with(".dll") || name.find(".so") != name.npos;
        if (!entry.is_regular_file() || !(library || entry.path() == program)) continue;
        std::error_code noHardLinks;
        fs::create_hard_link(entry.path(), folder / name, noHardLinks);
        if (noHardLinks) fs::copy_file(entry.path(), folder / name);
    }
    return folder / program.filename();
}

}  // namespace

fs::path FolderOfLength(const std::string& base, size_t length) {
    fs::path folder = NativePath(base);
    constexpr size_t kLongestName = 100;
    for (char name = 'a'; folder.native().size() + 1 < length; ++name) {
        const size_t wanted = length - folder.native().size() - 1;
        // A name must not leave room for only the separator of the next.
        folder /= std::string(wanted <= kLongestName ? wanted : std::min(kLongestName, wanted - 2), name);
    }
    fs::create_directories(folder);
    return folder;
}

bool RunDisabledTestFrom(const fs::path& folder, const std::string& test) {
    const fs::path program = CopyProgramTo(folder);
    const std::string arguments = " --gtest_also_run_disabled_tests --gtest_filter=" + test;
    // A sharded suite's child would otherwise run only its shard's part of the one test.
    const std::string unsharded = "-u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX ";
#if defined(_WIN32)
    const std::wstring command = fs::path(unsharded + "wine ").wstring() +
                                 QuotedBelowWine(fs::relative(program)) + fs::path(arguments).wstring();
    return StartBelowWine(L"Z:\\usr\\bin\\env", command);
#else
    return std::system(("env " + unsharded + '"' + program.string() + '"' + arguments).c_str()) == 0;
#endif
}

}  // namespace kiv::test
