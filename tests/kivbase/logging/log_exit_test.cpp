// What was published reaches the file, however the libraries come to their end.
#include <gtest/gtest.h>

#include <thread>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/log_functions.h"
#include "log_support.h"
#include "support/own_process.h"
#include "support/seam.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

using testing::ExitedWithCode;

// The messages are the numbers from first up to but not including end, so a lost, repeated or
// misplaced line shows in the comparison.
void PublishNumbers(int32_t publisher, int first, int end) {
    for (int i = first; i < end; ++i) Log_Publish(publisher, 5, "f", 1, std::to_string(i).c_str());
}

/// A worker that is killed just as it has written a line leaves that one line to be written again.
void ExpectNumbers(const std::string& path, int count) {
    Lines messages = ReadMessages(path);
    // Only one repetition is forgiven. A second one, or a gap, still fails the comparison.
    const auto repeated = std::adjacent_find(messages.begin(), messages.end());
    if (repeated != messages.end()) messages.erase(repeated);
    EXPECT_EQ(messages, Numbers(count));
    // Two tests use the same path. Without the removal, the second could pass on the file of the
    // first.
    std::filesystem::remove(path);
}

TEST(LogExit, ReleasingTheLastHolderWritesEachHoldersLog) {
    const auto host = [] {
        {
            DependencyHolder holder;
            holder.AddDependency(GetKIVUtilGlobals());
            PublishNumbers(GetKIVUtilGlobals()->DedicatedLogId(), 0, 1000);
            PublishNumbers(holder.DedicatedLogId(), 0, 1);
        }
        // The last holder is gone, so from here on the functions must do nothing or give back -1
        // or null.
        Log_Publish(2, 5, "f", 1, "nobody is left to take this");
        Log_Stop();
        const bool failsSoftly = Log_CreatePublisher("late") == -1 && !Log_GetPublisherName(2) &&
                                 Log_CreateSubscriber(1, nullptr, nullptr) == -1 && !Log_GetLoglevelName(2);
        // _Exit skips the exit handlers and static destructors, so the files checked below can
        // only have been written when the holder was released.
        std::_Exit(failsSoftly ? 0 : 1);
    };
    EXPECT_EXIT(host(), ExitedWithCode(0), "");
    EXPECT_EQ(ReadMessages("KivBase.log"), Numbers(1000));
    EXPECT_EQ(ReadMessages("DepHolder.log"), Numbers(1));
    EXPECT_EQ(ReadLines("DepHolder.log").front().substr(0, 3), ",--") << "the device description";
}

TEST(LogExit, SubscribersGetWhatIsQueuedWhileEveryManagerStillExists) {
    InOwnProcess([] {
        // Static, because a callback without captures is needed and could not reach a local
        // variable.
        static int withManagers = 0;
        const auto slowToBegin = [](void*, LogDataMsg*) {
            // Holds the first delivery until the teardown has begun, so both records are handled
            // during it.
            EXPECT_TRUE(Eventually([] { return !GetKIVUtilGlobals()->IsInitialized(); }));
            GiveOthersAChance();
            if (GetCacheMgr() && GetCallbackMgr()) ++withManagers;
        };
        Log_CreateSubscriber(kLogSubscribeToAll, slowToBegin, nullptr);
        PublishNumbers(eLogPublisherGeneral, 0, 2);
        GetKIVUtilGlobals()->TryTeardown();
        // Read directly after the teardown, so TryTeardown must not return before both callbacks
        // have run.
        EXPECT_EQ(withManagers, 2);
    });
}

// The exit comes right after the last line is queued, with no flush or stop. Status 3 shows that
// the child got this far.
void PublishAndExit(int count) {
    PublishNumbers(Log_CreateDedicatedFileLogger("sudden"), 0, count);
    std::exit(3);
}

TEST(LogExit, AHostMayExitRightAfterItsFirstLine) {
    EXPECT_EXIT(PublishAndExit(1), ExitedWithCode(3), "");
    ExpectNumbers("sudden.log", 1);
}

TEST(LogExit, AHostMayExitWhileTheWorkerIsBusy) {
    // With so many lines the worker is likely to be in the middle of them when the exit begins.
    EXPECT_EXIT(PublishAndExit(5000), ExitedWithCode(3), "");
    ExpectNumbers("sudden.log", 5000);
}

TEST(LogExit, ACallbackMayEndTheProcess) {
    const auto host = [] {
        static std::atomic<bool> published;
        const auto quit = [](void*, LogDataMsg*) {
            // The exit runs on the thread that delivers the records. It waits until all 100 are
            // queued, so the rest of the queue must be written from within this callback; status 1
            // would mean that the wait ran out.
            std::exit(Eventually([] { return published.load(); }) ? 4 : 1);
        };
        Log_CreateSubscriber(kLogSubscribeToAll, quit, nullptr);
        PublishNumbers(Log_CreateDedicatedFileLogger("fatal"), 0, 100);
        published = true;
        // Keeps the main thread from ending the process first.
        std::this_thread::sleep_for(std::chrono::minutes(1));
    };
    EXPECT_EXIT(host(), ExitedWithCode(4), "");
    EXPECT_EQ(ReadMessages("fatal.log"), Numbers(100));
}

#if defined(_WIN32)

/// Holds the worker in one file operation until the exit kills it there, with every lock that it has taken.
/// The exit then writes the log out on its own thread.
class WorkerTrap final : public os::Seam {
public:
    static constexpr int kEarlyLines = 200;

    WorkerTrap(os::FileOperation operation, int nth) : m_operation(operation), m_countdown(nth) {}

    /// The queue holds the early lines, so the worker may be caught at any of them.
    [[noreturn]] void Run() {
        m_publisher = Log_CreateDedicatedFileLogger("trapped");
        // Installed after the logger is created, so the countdown covers only operations from here
        // on. The object must last until the process ends, which it does because Run never
        // returns.
        os::InstallSeam(this);
        PublishNumbers(m_publisher, 0, kEarlyLines);
        while (m_countdown > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::exit(0);
    }

private:
    bool FailFileOperation(os::FileOperation operation) override {
        // The countdown is zero exactly once, so one operation alone is held. Those of the exiting
        // thread take it below zero and pass, which lets the log be written out.
        if (operation == m_operation && --m_countdown == 0)
            std::this_thread::sleep_for(std::chrono::hours(1));
        return false;
    }

    void CountBlocks(int) override {}

    // The other hooks change nothing: no allocation fails and the clock is not shifted.
    bool FailAllocation(size_t) override { return false; }
    int64_t ClockOffsetMs() override { return 0; }
    int ShowMessageBox(const KivWChar*, const KivWChar*, uint32_t) override { return 0; }

    os::FileOperation m_operation;
    std::atomic<int> m_countdown;
    int32_t m_publisher = 0;
};

TEST(LogExit, TheWorkerMayBeKilledWhileOpeningTheFile) {
    // The first open is the one held, so the exiting thread has to open the file and write the
    // header itself.
    EXPECT_EXIT(WorkerTrap(os::FileOperation::Open, 1).Run(), ExitedWithCode(0), "");
    EXPECT_EQ(ReadMessages("trapped.log"), Numbers(WorkerTrap::kEarlyLines));
    // The device is not questioned during such an exit, so these fields of the header stay blank
    // or zero.
    for (const char* unasked : {"| DeviceID = \r\n", "| Display = 0 x 0 x 0 bpp\r\n"}) {
        EXPECT_NE(ReadWholeFile("trapped.log").find(unasked), std::string::npos) << "under the loader lock";
    }
}

TEST(LogExit, TheWorkerMayBeKilledWhileWriting) {
    // The file is already open when the third write is held, so the exiting thread has to carry on
    // from a log that is partly written.
    EXPECT_EXIT(WorkerTrap(os::FileOperation::Write, 3).Run(), ExitedWithCode(0), "");
    EXPECT_EQ(ReadMessages("trapped.log"), Numbers(WorkerTrap::kEarlyLines));
}

#endif

}  // namespace
}  // namespace kiv::test
