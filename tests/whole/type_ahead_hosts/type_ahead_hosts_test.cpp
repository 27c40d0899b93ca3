// Hosts that type ahead on threads of their own: while another thread drops the last holder, while the
// data of their sources keeps changing, several of them on one handle, and while the process exits. Each
// case runs in a process of its own, which a hang ends as a failure.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "kivbase/kivbase.h"
#include "support/libraries.h"
#include "support/own_process.h"
#include "support/text.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

constexpr std::chrono::seconds kLimit{120};
constexpr EMsgID kResultsChanged{121};
constexpr int kExitStatus = 7;

/// Finds those of its entries that contain the input. A preload, when it has one, takes a while.
class Source : public TTypeAheadSource<KIVustring> {
public:
    explicit Source(uint32_t id, std::chrono::milliseconds preload = {})
        : TTypeAheadSource(TypeAheadSourceID{id}), m_preload(preload) {}

    using TTypeAheadSource::OnDataChanged;

    bool HasPreload() const override { return m_preload.count() > 0; }

private:
    bool Preload() override {
        std::this_thread::sleep_for(m_preload);
        return !IsCanceled();
    }

    void Search(const KIVustring& input) override {
        for (const std::string_view entry : {"Main St", "Maine", "Mainz", "Mill Lane"}) {
            if (entry.find(input.view()) != std::string_view::npos)
                AddResult(Kiv(std::string(entry)), "", 0, "", false);
        }
    }

    std::chrono::milliseconds m_preload;
};

/// A handle with sources of its own, which it deletes as it goes.
class Box {
public:
    Box(eSearchThreadingControl control, int sources, std::chrono::milliseconds preload = {})
        : m_handle(kResultsChanged, control) {
        TypeAheadSourceAdder adder = m_handle.GetSourceAdder();
        for (int id = 0; id < sources; ++id) {
            m_sources.push_back(new Source(static_cast<uint32_t>(id + 1), preload));
            adder.AddSource(m_sources.back());
        }
    }
    ~Box() { m_handle.FlushSources(); }
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    TypeAheadSearchHandle* operator->() { return &m_handle; }
    Source& source(size_t index) { return *m_sources[index]; }

private:
    TypeAheadSearchHandle m_handle;
    std::vector<Source*> m_sources;
};

// Handles made, searched and destroyed on one thread while another takes and drops the only holder.

// A set-up that starts threads, and its teardown that ends them, cost most under Wine.
#if defined(_WIN32)
constexpr int kReleases = 100;
#else
constexpr int kReleases = 300;
#endif

struct HandleThread {
    eSearchThreadingControl control;
    bool holdsItsOwn;
};

void MakeHandlesAcrossReleases(HandleThread how) {
    std::atomic<bool> stop = false;
    std::thread host([&] {
        for (int round = 0; !stop; ++round) {
            std::unique_ptr<DependencyHolder> own;
            if (how.holdsItsOwn) {
                own = std::make_unique<DependencyHolder>();
                own->AddDependency(GetKIVUtilGlobals());
            }
            Box box(how.control, 2, std::chrono::milliseconds(round % 2));
            box->StartSearch(Kiv("Mai"), round % 3 == 0);
            if (round % 5 == 0) box.source(0).OnDataChanged(true);
            if (round % 7 == 0) box->CancelSearch();
        }
    });
    ReleaseOverAndOver(GetKIVUtilGlobals(), kReleases);
    stop = true;
    host.join();

    // Whatever the rounds met, the library then serves a host that holds it.
    DependencyHolder holder;
    holder.AddDependency(GetKIVUtilGlobals());
    Box box(kSearchAsync, 1);
    box->StartSearch(Kiv("Main"), true);
    EXPECT_EQ(box->NumResults(kTypeAheadNoSync - 1), 3u);
}

class AcrossReleases : public testing::TestWithParam<HandleThread> {};

TEST_P(AcrossReleases, HandlesComeAndGoSafely) {
    static HandleThread how;
    how = GetParam();
    InOwnProcessWithin(kLimit, [] { MakeHandlesAcrossReleases(how); });
}

INSTANTIATE_TEST_SUITE_P(, AcrossReleases,
                         testing::Values(HandleThread{kSearchAsync, false}, HandleThread{kSearchAsync, true},
                                         HandleThread{kSearchSync, false},
                                         HandleThread{kSearchAsyncManual, true}),
                         [](const auto& param) {
                             const HandleThread& how = param.param;
                             return "Control" + std::to_string(how.control) +
                                    (how.holdsItsOwn ? "HoldingItsOwn" : "HoldingNothing");
                         });

// Waiting searches whose sources report changes all the time, from threads of their own.

constexpr int kWaitingSearches = 100;

/// Changes the source's data every 3 ms until the stop.
std::thread ChangeAllTheTime(Source& source, const std::atomic<bool>& stop) {
    return std::thread([&source, &stop] {
        while (!stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            source.OnDataChanged(false);
        }
    });
}

void SearchAndWaitWhileDataChanges(int handles, std::chrono::milliseconds preload) {
    DependencyHolder holder;
    holder.AddDependency(GetKIVUtilGlobals());
    std::atomic<bool> stop = false;
    std::atomic<int> done = 0;
    RunOnThreads(handles, [&](int) {
        Box box(kSearchAsync, 1, preload);
        std::thread changer = ChangeAllTheTime(box.source(0), stop);
        for (int search = 0; search < kWaitingSearches; ++search) {
            box->StartSearch(Kiv(search % 2 ? "Mai" : "Mill"), true);
            ++done;
        }
        if (++done == handles * (kWaitingSearches + 1)) stop = true;
        while (!stop) std::this_thread::yield();
        changer.join();
    });
    EXPECT_EQ(done, handles * (kWaitingSearches + 1));
}

TEST(WaitingSearches, EndWhileTheDataOfOtherHandlesChanges) {
    InOwnProcessWithin(kLimit, [] { SearchAndWaitWhileDataChanges(2, std::chrono::milliseconds(1)); });
}

TEST(WaitingSearches, EndWhileTheirOwnDataChangesFasterThanItLoads) {
    InOwnProcessWithin(kLimit, [] { SearchAndWaitWhileDataChanges(1, std::chrono::milliseconds(5)); });
}

// Several host threads on one handle, one search in four waiting.

void ShareOneHandle() {
    DependencyHolder holder;
    holder.AddDependency(GetKIVUtilGlobals());
    Box box(kSearchAsync, 3);
    RunOnThreads(4, [&](int thread) {
        for (int search = 0; search < 200; ++search) {
            box->StartSearch(Kiv(search % 2 ? "Mai" : "M"), (search + thread) % 4 == 0);
        }
    });
    box->StartSearch(Kiv("Main"), true);
    EXPECT_EQ(box->NumResults(kTypeAheadNoSync - 1), 3u);  // "Main St", "Maine" and "Mainz"
}

TEST(OneHandle, ServesSeveralThreadsThatSearchAndWait) {
    InOwnProcessWithin(kLimit, ShareOneHandle);
}

// The process ends while host threads type ahead, with a holder alive or with the last one dropped.

std::atomic<bool> g_typing = false;

[[noreturn]] void TypeAheadUntilTheExit(int thread) {
    Box box(thread % 2 ? kSearchAsync : kSearchSync, 2, std::chrono::milliseconds(thread % 3));
    for (int round = 0;; ++round) {
        box->StartSearch(Kiv(round % 2 ? "Mai" : "Mill"), round % 4 == 0);
        if (round % 3 == 0) box.source(1).OnDataChanged(true);
        g_typing = true;
    }
}

void ExitWhileTyping(std::chrono::microseconds delay, bool holderAlive) {
    static auto* holder = new DependencyHolder;  // an exit must not run its destructor
    holder->AddDependency(GetKIVUtilGlobals());
    for (int thread = 0; thread < 4; ++thread) std::thread(TypeAheadUntilTheExit, thread).detach();
    while (!g_typing) std::this_thread::yield();
    if (!holderAlive) holder->ReleaseRef(true);
    std::this_thread::sleep_for(delay);
    std::exit(kExitStatus);
}

#if defined(_WIN32) || defined(__SANITIZE_THREAD__)
constexpr int kExits = 10;
#else
constexpr int kExits = 100;
#endif

TEST(Exit, EndsWithTheHostsStatusWhileThreadsTypeAhead) {
    std::mt19937 random(kExits);
    for (int exit = 0; exit < kExits && !HasFailure(); ++exit) {
        static std::chrono::microseconds delay;
        static bool holderAlive;
        delay = std::chrono::microseconds(random() % 20'000);
        holderAlive = exit % 2 == 0;
        EXPECT_EXIT((EndProcessAfter(kLimit), ExitWhileTyping(delay, holderAlive)),
                    testing::ExitedWithCode(kExitStatus), "")
            << "after " << delay.count() << " us, holder " << (holderAlive ? "alive" : "dropped");
    }
}

// A thread that stays inside a call: a teardown would wait for it for ever, whereas the exit only closes.

std::atomic<bool> g_inside = false;

void StayInside(EMsgID, const CBDataBase*) {
    g_inside = true;
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

void ExitWhileAThreadStaysInside() {
    constexpr EMsgID kStay{122};
    DKIV_RegisterCallbackListener(StayInside, kStay);
    std::thread([kStay] { DKIV_InvokeCallback(kStay); }).detach();
    while (!g_inside) std::this_thread::yield();
    std::exit(kExitStatus);
}

TEST(Exit, ClosesTheLibrariesRatherThanWaitingForAThreadInside) {
    EXPECT_EXIT((EndProcessAfter(std::chrono::seconds(30)), ExitWhileAThreadStaysInside()),
                testing::ExitedWithCode(kExitStatus), "");
}

}  // namespace
}  // namespace kiv::test
