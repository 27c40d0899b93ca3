#include "kivbase/system/process_control.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/files.h"
#include "support/threads.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace kiv::test {
namespace {

void InstallRecorder(const std::string& name) {
    const std::string copy = name + PROGRAM_SUFFIX;
    if (!PathExists(copy)) std::filesystem::copy_file(RECORD_ARGUMENTS_PATH, copy);
}

/// What the started program says its name and its arguments are. It names its record only when the record
/// is whole, but under Wine the name may show before the program has let go of the file, so the record is
/// read once it opens.
std::string Started(const char* program, const std::string& arguments) {
    std::filesystem::remove("recorded");
    if (PM_CreateProcess(("recorded " + arguments).c_str(), nullptr, program) != 0) return "not started";
    if (!Eventually([] { return std::ifstream("recorded").is_open(); })) return "never ran";
    return ReadWholeFile("recorded");
}

TEST(StartingPrograms, NeverStartsTheFirstWordOfAPath) {
    InstallRecorder("my");
    InstallRecorder("my tool");
    EXPECT_EQ(Started("my tool", "x"), "my tool\nx\n");
    EXPECT_EQ(Started("\"my tool\"", "x"), "my tool\nx\n");
}

TEST(StartingPrograms, PassesArgumentsWithoutAShell) {
    InstallRecorder("plain");
    EXPECT_EQ(Started("plain", R"("two words"  $HOME;* a\b \"q\" "end\\" "")"),
              "plain\ntwo words\n$HOME;*\na\\b\n\"q\"\nend\\\n\n");
}

TEST(StartingPrograms, ReportsWhatDidNotStart) {
    InstallRecorder("plain");
    EXPECT_EQ(PM_CreateProcess(nullptr, nullptr, "plain"), -2012);
    EXPECT_EQ(PM_CreateProcess("", nullptr, "no-such-program"), -2003);
    EXPECT_EQ(PM_CreateProcess("", nullptr, nullptr), -2003);
    EXPECT_EQ(PM_CreateProcess(std::string(70'000, 'x').c_str(), nullptr, "plain"), -2003);
}

TEST(HostWindow, IsFoundByItsClassAndAskedToClose) {
    ASSERT_EQ(PM_GetNavaroWindow(), nullptr);
    EXPECT_EQ(PM_TerminateProcess(), -1);
#if defined(_WIN32)
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = L"Navaro WndCls";
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowW(L"Navaro WndCls", L"any title", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (!window) GTEST_SKIP() << "there is no desktop to put a window on";

    MSG message;
    EXPECT_EQ(PM_GetNavaroWindow(), window);
    EXPECT_EQ(PM_TerminateProcess(), 0);
    EXPECT_TRUE(PeekMessageW(&message, window, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    DestroyWindow(window);
#endif
}

}  // namespace
}  // namespace kiv::test
