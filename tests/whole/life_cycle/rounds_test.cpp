// Set-up, use from several threads and teardown, over and over in one process.
#include <gtest/gtest.h>

#include "belongings.h"
#include "compress/compress.h"
#include "config/config.h"
#include "support/files.h"
#include "support/libraries.h"
#include "support/log_capture.h"
#include "support/seam.h"
#include "support/text.h"

namespace kiv::test {
namespace {

constexpr int kRounds = 25;
constexpr int kThreads = 4;

/// What one thread works with. No other thread uses the same name.
struct Job {
    const ScratchFolder& folder;
    std::string name;
    int round;

    // Ends in the thread's name and the round, so a file left over from an earlier round or
    // written by another thread does not compare equal.
    std::string Text() const { return std::string(3000, 'a') + name + std::to_string(round); }
    KIVustring Path(const char* extension) const {
        return Kiv(WithBackslashes(folder.Path(name + extension)));
    }
};

void UseSettings(const Job& job) {
    // Round 0 expects 0, the answer for a key not yet written. It then stores 1, which round 1
    // must read back after a full teardown, and so on.
    EXPECT_EQ(Config_GetIntVal("Rounds", job.name.c_str()), job.round) << "the last round's change";
    Config_SetIntVal("Rounds", job.name.c_str(), job.round + 1);
    EXPECT_EQ(Config_GetKivUStrVal("TCP", "Ports"), "80;9880;8080");
    EXPECT_FALSE(Config_GetDirPathU("LRGlobalSaveDir", true).empty());
}

void UseZlib(const Job& job) {
    const std::string text = job.Text();
    const OpenFile plain(FileOpenMemory(text.data(), text.size(), kAccessRead));
    const OpenFile packed(FileOpenMemory(nullptr, 0, kAccessReadWrite));
    OpenFile copy(FileOpen(job.Path(".copy"), kAccessWrite));
    EXPECT_EQ(Comp_ZDeflate(packed.get(), plain.get(), 6), kCompSuccess);
    // Deflating leaves the position behind the packed data, so inflating has to begin with a seek
    // back to the start.
    FileSeek(packed.get(), 0, kSeekStart);
    EXPECT_EQ(Comp_ZInflate(copy.get(), packed.get()), kCompSuccess);
    // Closed before the file is read back, so that what was written is in it and a failed close is
    // noticed.
    EXPECT_TRUE(Close(copy));
    EXPECT_EQ(job.folder.Read(job.name + ".copy"), text);
}

void UsePackages(const Job& job) {
    job.folder.Write(job.name + "\\in\\map", job.Text());
    const char* names[] = {"map"};
    const KIVustring from = job.Path("\\in\\"), package = job.Path(".xpds");
    EXPECT_TRUE(PDSHandler_Pack(from.c_str(), names, 1, package.c_str(), from.c_str(), nullptr));
    EXPECT_EQ(PDSHandler_Unpack(package.c_str(), job.Path("\\out\\").c_str(), false, nullptr), kPDSDone);
    EXPECT_EQ(job.folder.Read(job.name + "\\out\\map"), job.Text());
}

void UseLog(const Job& job) {
    // Has to exist before the line is published, or the line could pass unseen.
    LogCapture capture;
    const int32_t publisher = Log_CreateDedicatedFileLogger(job.name.c_str());
    Log_Publish(publisher, eLogLevelInfo, "f", 1, "hello");
    EXPECT_TRUE(capture.Receives(publisher, eLogLevelInfo, "hello"));
}

void UseMessages(const Job& job) {
    const CountingListener listener;
    DKIV_InvokeCallback(kHostMessage);
    DKIV_InvokeCallback(EMsgFreeMemory);
    // At least 1 and not exactly 1, because the other threads send the same message and may do so
    // while this listener is registered.
    EXPECT_GE(listener.calls, 1);

    CB_Dialog shared("shared"), own;
    shared.AddChild(own);
    own.MessageLine1(Kiv(job.name));
    own.Step();
    EXPECT_EQ(own.GetPercentComplete(), 100u);

    const OwnedTimer timer(new CountingTimer);
    timer->Start();
    EXPECT_TRUE(Eventually([&] { return timer->expiries > 0; }));
}

void UseText(const Job& job) {
    EXPECT_EQ(KIVwstring(KIVustring("école").to_upper()), KIV_W("ÉCOLE"));
    char secret[200] = "", plain[100] = "";
    EXPECT_TRUE(EncryptString(Kiv(job.name), secret, sizeof secret, nullptr, 0));
    EXPECT_TRUE(DecryptString(secret, plain, sizeof plain, nullptr, 0));
    EXPECT_EQ(plain, job.name);
}

/// Each thread begins with another library, so that their first calls race to set them up.
void UseEverything(const ScratchFolder& folder, int round, int thread) {
    constexpr std::array kUses{UseSettings, UseZlib, UsePackages, UseLog, UseMessages, UseText};
    const Job job{folder, "thread" + std::to_string(thread), round};
    // Starts at `thread + round` and wraps around, so each use runs once per call. In round 0
    // thread 3 begins with `UseLog`; in round 5 it begins at 8 % 6 = 2, with `UsePackages`.
    for (size_t use = 0; use < kUses.size(); ++use) kUses[(use + thread + round) % kUses.size()](job);
    if (thread == 0) {
        EXPECT_TRUE(SearchBox().Finds("road"));
    }
}

TEST(Rounds, EachWorksAndLeavesNothingBehind) {
    const ScratchFolder folder;
    const QuickFlushes quickFlushes;
    TearDownLibraries();
    // `UseSettings` counts on finding no value in round 0, so settings from earlier tests have to
    // go. The teardown comes first, so that no running library still holds them.
    std::filesystem::remove("user.cfg");
    const int64_t blocks = LiveBlocks();

    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        {
            // Declared outside the threads' work, so it outlives them: the libraries go down once
            // per round, at the closing brace, after `RunOnThreads` has joined its work. The block
            // count is then compared with nothing running.
            DependencyHolder holder;
            holder.AddDependency(GetCompressGlobals());
            RunOnThreads(kThreads, [&](int thread) { UseEverything(folder, round, thread); });
        }
        EXPECT_EQ(LiveBlocks(), blocks);
    }
}

TEST(Rounds, TheLastOfSeveralHoldersTearsDown) {
    TearDownLibraries();
    const int64_t blocks = LiveBlocks();
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        RunOnThreads(kThreads, [](int thread) {
            DependencyHolder holder;
            holder.AddDependency(GetKIVUtilGlobals());
            holder.AddDependency(GetConfigGlobals());
            // Threads 0 and 2 hold one library more than 1 and 3, so the holders released in a
            // round differ in what they depend on.
            if (thread % 2 == 0) holder.AddDependency(GetCompressGlobals());
            holder.SetupR();
            EXPECT_EQ(Config_GetKivUStrVal("TCP", "Ports"), "80;9880;8080");
        });
        // Whichever thread released last, neither manager may be left when the round is over.
        EXPECT_FALSE(GetLogMgr() || GetConfigMgr());
    }
    TearDownLibraries();
    EXPECT_EQ(LiveBlocks(), blocks);
}

// Goes through three set-ups: the first names the folder, the second must still use it without
// being told, and the third must not, because the second has reset it.
TEST(Rounds, SettingsStayInTheFolderThatTheHostNamedUntilItNamesAnother) {
    const ScratchFolder folder;
    TearDownLibraries();
    {
        const Libraries libraries;
        SU_Config(folder.Path("").c_str());
        Config_SetIntVal("Named", "k", 1);
    }
    {
        const Libraries libraries;
        EXPECT_EQ(Config_GetIntVal("Named", "k"), 1);
        Config_SetIntVal("Named", "later", 2);
        // Both keys stand in one section, so the second set-up has added to the first one's file
        // and not started it afresh.
        EXPECT_NE(folder.Read("user.cfg").find("[Named]\r\n\"k\"=1\r\n\"later\"=2\r\n"), std::string::npos);
        EXPECT_EQ(ReadWholeFile("user.cfg").find("[Named]"), std::string::npos) << "beside the library";
        // Comes after the checks on the named folder and before the last set-up, which must fall
        // back to the runtime folder.
        ResetDataDirMgr();
    }
    const Libraries libraries;
    EXPECT_EQ(GetDirectoryMgr()->GetConfigDir(), GetDirectoryMgr()->GetRuntimeDir());
}

}  // namespace
}  // namespace kiv::test
