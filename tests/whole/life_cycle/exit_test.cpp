// Real programs end with their own exit code and lose no log line, however they treat the libraries.
// One that hangs fails the suite by its time-out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "hosts/host.h"
#include "support/files.h"

namespace kiv::test {
namespace {

/// Runs a copy in the current folder, where the libraries lie, and answers the exit code.
int RunHost(const std::string& name) {
    const std::string program = name + "_host" PROGRAM_SUFFIX;
    if (!PathExists(program)) std::filesystem::copy_file(NativePath(HOSTS_FOLDER "/" + program), program);
    const int status = std::system((std::filesystem::path(".") / program).string().c_str());
#if defined(_WIN32)
    return status;
#else
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

int CountLinesInOrder(const std::string& log) {
    int count = 0;
    for (size_t at = 0; (at = log.find("\"line " + std::to_string(count) + '"', at)) != log.npos;) ++count;
    return count;
}

using Host = testing::TestWithParam<const char*>;

TEST_P(Host, ExitsCleanly) {
    std::filesystem::remove("host.log");
    std::filesystem::remove("user.cfg");

    EXPECT_EQ(RunHost(GetParam()), kHostExitCode);
    EXPECT_EQ(CountLinesInOrder(ReadWholeFile("host.log")), kHostLogLines);
    EXPECT_NE(ReadWholeFile("user.cfg").find("\"Ran\"=1"), std::string::npos);
    EXPECT_FALSE(PathExists("kiv.exceptions.log"));
}

INSTANTIATE_TEST_SUITE_P(, Host,
                         testing::Values("returning", "releasing", "static_holder", "unloading", "unlinked"),
                         [](const auto& host) { return host.param; });

}  // namespace
}  // namespace kiv::test
