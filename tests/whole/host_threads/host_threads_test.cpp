// Host threads that take and drop holders of their own, or call the libraries with none while another
// thread takes and drops the last one, or are still inside when the process exits. Each case runs in a
// process of its own, which a hang ends as a failure.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "compress/compress.h"
#include "config/config.h"
#include "kivbase/kivbase.h"
#include "support/files.h"
#include "support/libraries.h"
#include "support/log_capture.h"
#include "support/own_process.h"
#include "support/text.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

constexpr std::chrono::seconds kLimit{120};
constexpr int kHostThreads = 8;
constexpr int kRounds = 150;
constexpr int kBusyThreads = 6;
constexpr int kReleases = 200;
constexpr int kExitStatus = 7;
constexpr EMsgID kFirstHostMessage{60};

/// Left to the process's end, since the busy threads read it while it exits.
const std::string& Plain() {
    static const std::string* const text = [] {
        auto* made = new std::string;
        for (int line = 0; made->size() < 4000; ++line)
            *made += "line " + std::to_string(line) + " of the text\n";
        return made;
    }();
    return *text;
}

// What each kind of call answers when its library works.

/// Room for the plain text, and for it packed.
constexpr size_t kBlockRoom = 8192;

bool RoundTripsABlock() {
    const std::string& plain = Plain();
    std::array<unsigned char, kBlockRoom> packed, copy;
    const auto* source = reinterpret_cast<const unsigned char*>(plain.data());
    const auto plainSize = static_cast<uint32_t>(plain.size());
    const uint32_t size = Comp_Compress(packed.data(), kBlockRoom, source, plainSize);
    return size > 0 && Comp_UnCompress(copy.data(), plainSize, packed.data(), size, false) == 0 &&
           std::equal(source, source + plainSize, copy.begin());
}

bool RoundTripsAStream() {
    const std::string& plain = Plain();
    const OpenFile in(FileOpenMemory(plain.data(), static_cast<uint32_t>(plain.size()), kAccessRead));
    const OpenFile packed(FileOpenMemory(nullptr, 0, kAccessReadWrite));
    const OpenFile copy(FileOpenMemory(nullptr, 0, kAccessReadWrite));
    if (!in || !packed || !copy || Comp_ZDeflate(packed.get(), in.get(), 6) != kCompSuccess) return false;
    FileSeek(packed.get(), 0, kSeekStart);
    return Comp_ZInflate(copy.get(), packed.get()) == kCompSuccess &&
           FileLength(copy.get()) == static_cast<int32_t>(plain.size());
}

bool ReadsADefault() {
    return Config_GetKivUStrVal("TCP", "Ports") == "80;9880;8080";
}

std::array<std::atomic<int>, kHostThreads> g_delivered{};

/// A listener of each thread's own, since an unregistration takes a function off every message.
template <size_t... kThreads>
constexpr auto MakeCounters(std::index_sequence<kThreads...>) {
    return std::array<KivMessageFunction, sizeof...(kThreads)>{
        [](EMsgID, const CBDataBase*) { ++g_delivered[kThreads]; }...};
}
constexpr auto kCounters = MakeCounters(std::make_index_sequence<kHostThreads>());

bool DeliversACallback(int thread) {
    const auto id = static_cast<EMsgID>(kFirstHostMessage + thread);
    DKIV_RegisterCallbackListener(kCounters[thread], id);
    const int before = g_delivered[thread];
    DKIV_InvokeCallback(id);
    DKIV_UnRegisterCallbackListener(kCounters[thread]);
    return g_delivered[thread] == before + 1;
}

std::string LineOf(int thread, int round) {
    return "thread " + std::to_string(thread) + " round " + std::to_string(round);
}

std::string LogNameOf(int thread) {
    return "holders" + std::to_string(thread);
}

/// The record reaches the log's subscribers, and so its file.
bool Logs(int thread, int round) {
    LogCapture capture;
    const int32_t publisher = Log_CreateDedicatedFileLogger(LogNameOf(thread).c_str());
    Log_Publish(publisher, eLogLevelInfo, "host", 1, LineOf(thread, round).c_str());
    return publisher >= 0 && capture.Receives(publisher, eLogLevelInfo, LineOf(thread, round));
}

// Holders of every combination, each thread dropping its last one and taking the next at once with the
// others, so that a last release meets first references.

enum Held : unsigned { kKivbase = 1, kConfig = 2, kCompress = 4, kCombinations = 8 };

struct Failures {
    std::atomic<int> callbacks = 0, logs = 0, settings = 0, blocks = 0;
};

std::unique_ptr<DependencyHolder> Take(unsigned held) {
    auto holder = std::make_unique<DependencyHolder>();
    if (held & kKivbase) holder->AddDependency(GetKIVUtilGlobals());
    if (held & kConfig) holder->AddDependency(GetConfigGlobals());
    if (held & kCompress) holder->AddDependency(GetCompressGlobals());
    holder->SetupR();
    return holder;
}

/// Each library depends on kivbase, so every combination may use it.
void Use(unsigned held, int thread, int round, Failures& failures) {
    if (!DeliversACallback(thread)) ++failures.callbacks;
    if (!Logs(thread, round)) ++failures.logs;
    if ((held & (kConfig | kCompress)) && !ReadsADefault()) ++failures.settings;
    if ((held & kCompress) && !RoundTripsABlock()) ++failures.blocks;
}

void TakeAndDropHolders() {
    Failures failures;
    RoundBarrier together(kHostThreads);
    RunOnThreads(kHostThreads, [&](int thread) {
        std::unique_ptr<DependencyHolder> holder;
        for (int round = 0; round < kRounds; ++round) {
            const unsigned held =
                static_cast<unsigned>(thread + round) % kCombinations;  // 0: none this round
            together.ArriveAndWait();
            holder.reset();
            if (held == 0) continue;
            holder = Take(held);
            Use(held, thread, round, failures);
        }
    });
    EXPECT_EQ(failures.callbacks, 0);
    EXPECT_EQ(failures.logs, 0);
    EXPECT_EQ(failures.settings, 0);
    EXPECT_EQ(failures.blocks, 0);

    // The last release wrote the last records out. A later life of the log begins its files anew.
    EXPECT_FALSE(GetKIVUtilGlobals()->IsInitialized());
    for (int thread = 0; thread < kHostThreads; ++thread) {
        int lastHeld = kRounds - 1;
        while (static_cast<unsigned>(thread + lastHeld) % kCombinations == 0) --lastHeld;
        const std::string line = '"' + LineOf(thread, lastHeld) + '"';
        EXPECT_NE(ReadWholeFile(LogNameOf(thread) + ".log").find(line), std::string::npos) << line;
    }
}

TEST(HostThreads, TakeAndDropHoldersOfEveryCombination) {
    InOwnProcessWithin(kLimit, TakeAndDropHolders);
}

// Host threads that hold nothing, busy with every kind of call. What they name is made before they start,
// so that their loops take nothing from the runtime's heap: under Wine, a thread that an exit kills inside
// that heap can leave one of the system's own locks taken, and another DLL that carries the runtime hangs
// as it frees at its detach. A plain program of allocating threads, without these libraries, hangs so.

std::atomic<bool> g_stop = false;
std::array<std::atomic<int>, kBusyThreads> g_answered{};

struct BusyNames {
    explicit BusyNames(int thread)
        : file("busy" + std::to_string(thread) + ".txt"),
          from(Kiv(file)),
          to(Kiv(file + ".copy")),
          key("Busy" + std::to_string(thread)) {
        if (!PathExists(file)) std::ofstream(file) << Plain();
    }

    std::string file;
    KIVustring from, to;
    std::string key;
};

void CopyAFile(int thread, const BusyNames& names) {
    FileCopy(names.from, names.to, true, nullptr) == kFileCopyDone && ++g_answered[thread];
}

void ChangeASetting(int thread, const BusyNames& names) {
    Config_SetIntVal("Host", names.key.c_str(), 1);
    ReadsADefault() && Config_GetIntVal("Host", names.key.c_str()) == 1 && ++g_answered[thread];
}

void Report(int thread) {
    CB_Dialog progress;
    progress.SetNumSteps(2);
    progress.Step();
    Log_Publish(eLogPublisherGeneral, eLogLevelInfo, "host", 1, "busy");
    progress.GetPercentComplete() == 50u && ++g_answered[thread];
}

/// One kind of call for each thread, over and over until the stop.
std::atomic<int> g_running = 0;

void KeepBusy(int thread) {
    const BusyNames names(thread);
    ++g_running;
    while (!g_stop) {
        switch (thread) {
            case 0: RoundTripsABlock() && ++g_answered[thread]; break;
            case 1: RoundTripsAStream() && ++g_answered[thread]; break;
            case 2: CopyAFile(thread, names); break;
            case 3: ChangeASetting(thread, names); break;
            case 4: DeliversACallback(thread) && ++g_answered[thread]; break;
            default: Report(thread); break;
        }
    }
}

std::vector<std::thread> StartBusyThreads() {
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kBusyThreads; ++thread) threads.emplace_back(KeepBusy, thread);
    return threads;
}

void ReleaseTheLastHolderOverAndOver() {
    std::vector<std::thread> threads = StartBusyThreads();
    ReleaseOverAndOver(GetCompressGlobals(), kReleases);
    g_stop = true;
    for (std::thread& thread : threads) thread.join();
    for (int thread = 0; thread < kBusyThreads; ++thread) EXPECT_GT(g_answered[thread], 0) << thread;
}

TEST(HostThreads, KeepCallingAcrossReleasesOfTheLastHolder) {
    InOwnProcessWithin(kLimit, ReleaseTheLastHolderOverAndOver);
}

// A message that the host's own screen shows while another thread drops the last holder, whose teardown
// frees that screen's producer.

struct SlowScreen : MessageScreenProducer {
    int ProduceScreen(uint32_t, const KIVustring&, const KIVustring&) override {
        inside = true;
        while (GetKIVUtilGlobals()->IsInitialized()) std::this_thread::yield();  // the teardown has begun
        return ++shown;
    }

    std::atomic<bool> inside = false;
    std::atomic<int> shown = 0;
};

void DropTheLastHolderDuringAMessage() {
    auto holder = std::make_unique<DependencyHolder>();
    holder->AddDependency(GetKIVUtilGlobals());
    holder->SetupR();
    auto* screen = new SlowScreen;
    GetKIVUtilGlobals()->SetMessageScreenProducer(screen);
    GetKIVUtilGlobals()->SetUIReady(true);

    std::atomic<bool> answered = false;
    std::thread shower([&] { answered = MessageScreen(KIVustring("text")) == 1; });
    while (!screen->inside) std::this_thread::yield();
    holder.reset();
    EXPECT_TRUE(answered) << "the teardown freed the producer while it was showing the message";
    shower.join();
    EXPECT_TRUE(answered);
}

TEST(HostThreads, KeepTheHostsScreenUntilItsMessageIsAnswered) {
    InOwnProcessWithin(kLimit, DropTheLastHolderDuringAMessage);
}

// The process ends while they are inside, or just entering.

void ExitAfter(std::chrono::microseconds delay) {
    static auto* threads = new std::vector<std::thread>;  // still running when the process ends
    DependencyHolder libraries;
    libraries.AddDependency(GetCompressGlobals());
    Config_SetIntVal("Host", "BeforeExit", 1);
    *threads = StartBusyThreads();
    // Their start is the system's and its runtime's, which an exit may not meet halfway on Windows.
    while (g_running < kBusyThreads) std::this_thread::yield();
    std::this_thread::sleep_for(delay);
    std::exit(kExitStatus);
}

// A process costs far more under the thread sanitizer. Under Wine, on a loaded machine, one exit in a few
// hundred hangs on a lock of the emulator's own, which a thread that the exit killed left taken; so fewest
// exits run there.
#if defined(_WIN32)
constexpr int kExits = 10;
#elif defined(__SANITIZE_THREAD__)
constexpr int kExits = 20;
#else
constexpr int kExits = 200;
#endif

TEST(HostThreads, EndWithTheHostsOwnStatusWhenItExits) {
    std::filesystem::remove("user.cfg");
    std::mt19937 random(kExits);
    for (int exit = 0; exit < kExits && !HasFailure(); ++exit) {
        static std::chrono::microseconds delay;
        delay = std::chrono::microseconds(random() % 20'000);
        EXPECT_EXIT((EndProcessAfter(kLimit), ExitAfter(delay)), testing::ExitedWithCode(kExitStatus), "")
            << "after " << delay.count() << " us";
    }
    EXPECT_NE(ReadWholeFile("user.cfg").find("\"BeforeExit\"=1"), std::string::npos);
}

}  // namespace
}  // namespace kiv::test
