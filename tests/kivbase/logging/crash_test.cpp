/*
 * Crashes a child process in several ways and checks the stack walk that is left in the crash log,
 * then tests the walker directly. Crashing code runs on a library thread beneath KivOuterFrame and
 * KivInnerFrame, whose names must turn up next to each other in the log. The child writes the log
 * and the parent reads it after the child has ended, so the two meet only in that file. The direct
 * tests use a Recorder, which collects the walker's text in memory instead.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <thread>

#include "kivbase/messaging/crash_log_walker.h"
#include "kivbase/os/crash_guard.h"
#include "kivbase/os/debug_facts.h"
#include "log_support.h"
#include "named_frames.h"
#include "support/crash.h"

#if defined(_WIN32)
#include <windows.h>

#include <dbghelp.h>
#endif

namespace kiv::test {
namespace {

const std::string kCrashLog = "kiv.exceptions.log";
const std::string kRule(30, '+');

#if defined(_WIN32)
// The walkers keep the options that they find. Without this one, each reads all of Wine's symbols for
// seconds.
const DWORD kSymbolOptions = SymSetOptions(SymGetOptions() | SYMOPT_DEFERRED_LOADS);
#endif

// Gives lines.size() when no line has the part, so callers compare the result with the size.
size_t IndexOf(const Lines& lines, const std::string& part) {
    const auto has = [&](const std::string& line) { return line.find(part) != std::string::npos; };
    return std::find_if(lines.begin(), lines.end(), has) - lines.begin();
}

// The first check is needed: if the inner frame were the last line and the outer one missing, both
// sides of the second would equal the size and it would pass. The order also shows that a walk
// lists the innermost frame first.
void ExpectOurFrames(const Lines& lines) {
    EXPECT_LT(IndexOf(lines, "KivOuterFrame"), lines.size()) << testing::PrintToString(lines);
    EXPECT_EQ(IndexOf(lines, "KivInnerFrame") + 1, IndexOf(lines, "KivOuterFrame"));
}

// The action must point to a std::function<void()>. Passing it as a plain pointer gives this
// function the form that a thread start needs.
int RunInNamedFrames(void* action) {
    return KivOuterFrame([](void* user) { (*static_cast<std::function<void()>*>(user))(); }, action);
}

// The thread gets the address of this function's own parameter, so it must be done with the action
// before this returns.
void RunOnLibraryThread(std::function<void()> action) {
    CreateThread("crasher", RunInNamedFrames, &action, kThreadPriorityNormal, 0, false)
        ->Release(true, false, -1);
}

testing::ExitedWithCode EndedWith(uint32_t code) {
#if !defined(_WIN32)
    // Outside Windows an exit status keeps only its low eight bits, so C0000005 arrives as 5 and
    // C00000FD as 253.
    code &= 0xFF;
#endif
    return testing::ExitedWithCode(static_cast<int>(code));
}

class Crash : public testing::Test {
protected:
    // The line from an earlier crash shows that a report is appended. Where the death test starts
    // the program anew, the child runs this constructor too, still before it crashes.
    Crash() { WriteWholeFile(kCrashLog, "an earlier crash\r\n"); }

    static Lines FramesUnder(const std::string& heading) {
        Lines lines = ReadLines(kCrashLog);
        // A short log is padded with empty lines, so that the ranges below and frames[0] in the
        // tests stay within bounds. The padding then fails the heading check or the check for "):
        // ", so a report without frames does not pass.
        lines.resize(std::max<size_t>(lines.size(), 4));
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), (Lines{"an earlier crash", kRule, heading}));
        lines.erase(lines.begin(), lines.begin() + 3);
        for (const std::string& line : lines) EXPECT_NE(line.find("): "), std::string::npos) << line;
        return lines;
    }
};

TEST_F(Crash, LeavesAWalkFromWhereItHappened) {
    EXPECT_EXIT(RunOnLibraryThread(WriteToNowhere), EndedWith(os::kAccessViolation), "");
    const Lines frames = FramesUnder("EXCEPTION: C0000005");
    ExpectOurFrames(frames);
    EXPECT_NE(frames[0].find("logging_test"), std::string::npos) << frames[0];
    EXPECT_LT(IndexOf(frames, "kivbase"), frames.size());
}

// No code lies at the address that was called, so the walk has to find its way from there to the
// caller.
TEST_F(Crash, ThroughANullFunctionStillShowsTheCallers) {
    EXPECT_EXIT(RunOnLibraryThread(CallNowhere), EndedWith(os::kAccessViolation), "");
    ExpectOurFrames(FramesUnder("EXCEPTION: C0000005"));
}

TEST_F(Crash, ByStackOverflowIsReportedToo) {
    // The named frames lie beneath the whole recursion, so only the heading and the form of the
    // lines are checked.
    EXPECT_EXIT(RunOnLibraryThread(OverflowTheStack), EndedWith(os::kStackOverflow), "");
    FramesUnder("EXCEPTION: C00000FD");
}

TEST_F(Crash, ABreakpointIsLeftToWhoeverWantsIt) {
    const auto host = [] {
#if defined(_WIN32)
        SetUnhandledExceptionFilter([](EXCEPTION_POINTERS*) -> LONG { std::_Exit(9); });
#else
        std::signal(SIGTRAP, [](int) { std::_Exit(9); });
#endif
        // The host's handler ends the child with 9, which tells that the breakpoint reached it.
        // The log must still hold just its first line.
        RunOnLibraryThread([] { asm volatile("int3"); });
    };
    EXPECT_EXIT(host(), testing::ExitedWithCode(9), "");
    EXPECT_EQ(ReadLines(kCrashLog).size(), 1u);
}

TEST_F(Crash, DuringAWalkEndsItAndKeepsItsLines) {
    struct Fragile : CKivStackWalker {
        Fragile() : CKivStackWalker(0, nullptr, os::OwnProcessId(), os::CurrentProcessHandle()) {
            m_framesToSkip = 1;
        }
        void ReportFrame(int kind, const StackFrameEntry& entry) override {
            // The line is written before the crash, so it must survive. The three lines expected
            // below are the earlier crash, the rule and this one frame.
            CKivStackWalker::ReportFrame(kind, entry);
            if (kind == kFurtherFrame) WriteToNowhere();
        }
    } walker;
    // No child process is needed here, because the walker catches the fault and returns 0.
    EXPECT_EQ(walker.WalkStack(os::CurrentThreadHandle()), 0);
    const Lines lines = ReadLines(kCrashLog);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], kRule);
}

// Makes the walker's reporting methods callable from the tests and keeps the text they produce.
struct Recorder : StackWalker {
    explicit Recorder(const char* symbolPath = nullptr, uint32_t processId = os::OwnProcessId())
        : StackWalker(kReadFileVersions, symbolPath, processId, os::CurrentProcessHandle()) {}

    using StackWalker::ReportError;
    using StackWalker::ReportFrame;
    using StackWalker::ReportModule;
    void WriteText(const char* text) override {
        // Errors from the symbol functions depend on the machine and are left out. "ERROR:
        // StackWalk64" does not match this prefix and is kept.
        if (!std::string_view(text).starts_with("ERROR: Sym")) lines.emplace_back(text);
    }

    Lines lines;
};

TEST(StackWalker, WalksTheCallingThreadOrAnother) {
    Recorder walker;
    std::function<void()> action = [&] { EXPECT_EQ(walker.WalkStack(os::CurrentThreadHandle()), 1); };
    RunInNamedFrames(&action);
    ExpectOurFrames(walker.lines);

    std::atomic<void*> handle = nullptr;
    std::atomic<bool> walked = false;
    action = [&] {
#if defined(_WIN32)
        // The handle from GetCurrentThread means whichever thread uses it, so the walking thread
        // would walk itself. A real handle is opened instead.
        handle = OpenThread(THREAD_ALL_ACCESS, FALSE, GetCurrentThreadId());
#else
        handle = os::CurrentThreadHandle();
#endif
        while (!walked) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // Declared after the action and both atomics, so it is joined before they are destroyed.
    const std::jthread other(RunInNamedFrames, &action);
    while (!handle) std::this_thread::yield();
    walker.lines.clear();
    // This must not be an ASSERT: leaving before walked is set would make the join wait forever.
    EXPECT_EQ(walker.WalkStack(handle), 1);
    walked = true;
    ExpectOurFrames(walker.lines);
    EXPECT_EQ(walker.WalkStack(nullptr), 0);
}

TEST(StackWalker, SearchesTheGivenPathFirstAndListsModulesEvenWithoutASnapshot) {
    // With a process id that is not expected to exist, no module snapshot can be taken, and the
    // modules must be found another way.
    Recorder walker("given", /*processId=*/0x7FFFFFF0);
    EXPECT_TRUE(walker.LoadModules());
    ASSERT_GT(walker.lines.size(), 2u);
    const std::string here = std::filesystem::current_path().string() + ";";  // also the executable's folder
    const std::string& setUp = walker.lines[0];
    EXPECT_TRUE(setUp.starts_with("SymInit: Symbol-SearchPath: 'given;.;" + here + here)) << setUp;
    EXPECT_NE(setUp.find(":\\websymbols*https://symbols.invalid/download;', symOptions: "),
              std::string::npos);
    EXPECT_TRUE(walker.lines[1].starts_with("OS-Version: "));
    EXPECT_LT(IndexOf(walker.lines, "kivbase."), walker.lines.size());

    walker.lines.clear();
    EXPECT_TRUE(walker.LoadModules());
    // The second call succeeds without setting up or listing anything again.
    EXPECT_EQ(walker.lines, Lines{});
}

TEST(StackWalker, AGivenPathThatCannotFitIsLeftOut) {
    // The path is dropped whole, not cut short, so the search path starts with the current folder.
    Recorder walker(std::string(4095, 'x').c_str());
    walker.LoadModules();
    EXPECT_EQ(IndexOf(walker.lines, "SymInit: Symbol-SearchPath: '.;"), 0u);
}

TEST(StackWalker, ReportsUseTheBestTextThatThereIs) {
    Recorder walker;
    StackFrameEntry entry;
    // Neither an entry without an address nor the end of the walk writes a line; the first line
    // expected below already comes from the loop.
    walker.ReportFrame(StackWalker::kFirstFrame, entry);
    entry.m_address = 0xABC;
    walker.ReportFrame(StackWalker::kEndOfWalk, entry);
    // Each pass reports first and fills its field afterwards, so a line shows the fields of the
    // earlier passes only. The pairs hold pointers into the entry, which is how strcpy reaches it.
    for (const auto& [field, text] : {std::pair{entry.m_moduleName, "maps"},
                                      {entry.m_symbolName, "?f"},
                                      {entry.m_undecoratedName, "f"},
                                      {entry.m_undecoratedFullName, "f(int)"},
                                      {entry.m_lineFileName, "f.cpp"}}) {
        walker.ReportFrame(StackWalker::kFurtherFrame, entry);
        std::strcpy(field, text);
    }
    entry.m_lineNumber = 12;
    walker.ReportFrame(StackWalker::kFirstFrame, entry);
    walker.ReportModule("c:\\m.dll", "m", 0x10, 5, 0, "DIA", "m.pdb", 0);
    // The version is read as four 16-bit parts, the highest first, giving 1.2.3.65535. A version
    // of 0, as in the call above, leaves that part of the line out.
    walker.ReportModule("c:\\m.dll", "m", 0x10, 5, 87, "PDB", "", 0x0001'0002'0003'FFFF);
    walker.ReportError("StackWalk64", 6, 0xF);
    EXPECT_EQ(walker.lines,
              (Lines{"0000000000000ABC ((module-name not available)): (filename not available): "
                     "(function-name not available)\n",
                     "0000000000000ABC (maps): (filename not available): (function-name not available)\n",
                     "0000000000000ABC (maps): (filename not available): ?f\n",
                     "0000000000000ABC (maps): (filename not available): f\n",
                     "0000000000000ABC (maps): (filename not available): f(int)\n", "f.cpp (12): f(int)\n",
                     "c:\\m.dll:m (0000000000000010), size: 5 (result: 0), SymType: 'DIA', PDB: 'm.pdb'\n",
                     "c:\\m.dll:m (0000000000000010), size: 5 (result: 87), SymType: 'PDB', PDB: '', "
                     "fileVersion: 1.2.3.65535\n",
                     "ERROR: StackWalk64, GetLastError: 6 (Address: 000000000000000F)\n"}));
}

}  // namespace
}  // namespace kiv::test
