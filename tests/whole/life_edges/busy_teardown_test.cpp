// Host threads that publish, send callback messages and read settings while the libraries are torn down,
// by the release of their last holder or by the end of the process, find them whole or refuse at once; and
// each line that was published before is in its file. Each case runs in a process of its own, which a hang
// ends as a failure.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "config/settings.h"
#include "kivbase/messaging/callbacks.h"
#include "kivbase/messaging/log_functions.h"
#include "support/files.h"
#include "support/libraries.h"
#include "support/own_process.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

constexpr std::chrono::seconds kLimit{60};
constexpr int kHostThreads = 6;
constexpr int kLinesBeforeTeardown = 200;
constexpr int kMostLines =
    2500;  ///< All threads' lines together stay below the size at which a log starts over
constexpr EMsgID kHostMessage{50};
constexpr const char* kLog = "busy.log";
constexpr const char* kSnapshot = "busy.snapshot";

std::array<std::atomic<int>, kHostThreads> g_published{};
std::atomic<bool> g_stop = false;
std::atomic<int> g_callbacks = 0;

std::string LineOf(int thread, int line) {
    return "thread " + std::to_string(thread) + " line " + std::to_string(line);
}

void Work(int thread, int32_t publisher) {
    for (int line = 0; !g_stop; ++line) {
        if (line < kMostLines) {
            Log_Publish(publisher, eLogLevelInfo, "host", 1, LineOf(thread, line).c_str());
            g_published[thread] = line + 1;
        }
        DKIV_InvokeCallback(kHostMessage, nullptr);
        Config_GetIntVal("Host", "Number");
    }
}

/// Starts the host's threads once the libraries are set up, and returns when each has published a while.
std::vector<std::thread> StartHostThreads() {
    const int32_t publisher = Log_CreateDedicatedFileLogger("busy");
    DKIV_RegisterCallbackListener([](EMsgID, const CBDataBase*) { ++g_callbacks; }, kHostMessage);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kHostThreads; ++thread) threads.emplace_back(Work, thread, publisher);
    EXPECT_TRUE(Eventually([] {
        for (const std::atomic<int>& published : g_published) {
            if (published < kLinesBeforeTeardown) return false;
        }
        return true;
    }));
    return threads;
}

/// What each thread had published, for the suite to look for after the process has ended.
void WriteSnapshot() {
    std::ofstream file(kSnapshot);
    for (const std::atomic<int>& published : g_published) file << published << '\n';
}

void ReleaseTheLastHolder() {
    std::vector<std::thread> threads;
    {
        const Libraries libraries;
        threads = StartHostThreads();
        WriteSnapshot();
    }
    GiveOthersAChance();
    g_stop = true;
    for (std::thread& thread : threads) thread.join();
    EXPECT_GT(g_callbacks, 0);
}

void Exit() {
    static auto* threads = new std::vector<std::thread>;  // still running when the process ends
    DependencyHolder libraries;
    libraries.AddDependency(GetCompressGlobals());
    *threads = StartHostThreads();
    WriteSnapshot();
    std::exit(0);
}

/// The quoted messages of a log file.
std::unordered_set<std::string> ReadMessages(const char* path) {
    std::unordered_set<std::string> messages;
    std::ifstream log(path);
    for (std::string line; std::getline(log, line);) {
        const size_t first = line.find('"'), last = line.find('"', first + 1);
        if (last != std::string::npos) messages.insert(line.substr(first + 1, last - first - 1));
    }
    return messages;
}

struct Ending {
    const char* name;
    void (*end)();
};

class BusyHostThreads : public testing::TestWithParam<Ending> {};

TEST_P(BusyHostThreads, LoseNoLineAndCrashNothing) {
    std::filesystem::remove(kLog);
    std::filesystem::remove(kSnapshot);
    static void (*end)() = GetParam().end;
    InOwnProcessWithin(kLimit, [] { end(); });

    const std::unordered_set<std::string> messages = ReadMessages(kLog);
    std::ifstream snapshot(kSnapshot);
    for (int thread = 0; thread < kHostThreads; ++thread) {
        int published = 0;
        ASSERT_TRUE(snapshot >> published);
        ASSERT_GE(published, kLinesBeforeTeardown);
        for (int line = 0; line < published; ++line) {
            ASSERT_TRUE(messages.contains(LineOf(thread, line))) << LineOf(thread, line);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, BusyHostThreads,
                         testing::Values(Ending{"AcrossTheReleaseOfTheLastHolder", ReleaseTheLastHolder},
                                         Ending{"AcrossExit", Exit}),
                         [](const auto& ending) { return ending.param.name; });

}  // namespace
}  // namespace kiv::test
