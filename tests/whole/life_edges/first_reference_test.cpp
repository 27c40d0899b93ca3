// Code that a teardown waits for may take a first reference on a holder meanwhile, as code that makes a
// `DependencyHolder` or first calls into a library does. Neither waits for the other: that code finds the
// libraries torn down. Each case runs in a
// process of its own, which a hang ends as a failure.
#include <gtest/gtest.h>

#include <atomic>

#include "config/config_globals.h"
#include "kivbase/messaging/log_functions.h"
#include "kivbase/messaging/timer_async.h"
#include "kivbase/typeahead/search_handle.h"
#include "kivbase/typeahead/typed_result.h"
#include "support/libraries.h"
#include "support/own_process.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

constexpr std::chrono::seconds kLimit{30};

std::atomic<bool> g_entered = false;
std::atomic<bool> g_referenced = false;

/// Once only: waits inside the library's thread until the host's release has begun to tear `kivbase` down,
/// then takes a first reference on `config`, which takes one on `kivbase`.
void ReferenceDuringTeardown() {
    if (g_entered.exchange(true)) return;
    EXPECT_TRUE(Eventually([] { return !GetKIVUtilGlobals()->IsInitialized(); }));
    DependencyHolder late;
    late.AddDependency(GetConfigGlobals());
    late.SetupR();
    EXPECT_FALSE(GetConfigGlobals()->IsInitialized()) << "a thread that the teardown waits for is refused";
    g_referenced = true;
}

class ReferencingTimer : public KivTimerAsync {
public:
    ReferencingTimer() : KivTimerAsync("referencing", 1, true) {}
    void OnTimeout() override { ReferenceDuringTeardown(); }
};

class ReferencingSource : public TTypeAheadSource<KIVustring> {
public:
    ReferencingSource() : TTypeAheadSource(TypeAheadSourceID{1}) {}

private:
    void Search(const KIVustring&) override { ReferenceDuringTeardown(); }
};

void FromTimer() {
    auto* timer = new ReferencingTimer;
    timer->Start();
    timer->Unref();
}

void FromLogSubscriber() {
    Log_CreateSubscriber(
        kLogSubscribeToAll, [](void*, LogDataMsg*) { ReferenceDuringTeardown(); }, nullptr);
    Log_Publish(eLogPublisherGeneral, eLogLevelInfo, "here", 1, "wakes the subscriber");
}

/// Left to the process's end, as a host may leave it.
void FromTypeAheadUnit() {
    static ReferencingSource source;
    static auto* search = new TypeAheadSearchHandle(EMsgID{100}, kSearchAsync);
    search->GetSourceAdder().AddSource(&source);
    search->StartSearch("a", false);
}

struct Origin {
    const char* name;
    void (*arrange)();
};

class FirstReference : public testing::TestWithParam<Origin> {};

TEST_P(FirstReference, DuringTheTeardownOfTheLastOne) {
    static void (*arrange)() = GetParam().arrange;
    InOwnProcessWithin(kLimit, [] {
        {
            const Libraries libraries;
            arrange();
            ASSERT_TRUE(Eventually([] { return g_entered.load(); }));
        }
        EXPECT_TRUE(g_referenced);
        EXPECT_FALSE(GetKIVUtilGlobals()->IsInitialized() || GetConfigGlobals()->IsInitialized());
    });
}

INSTANTIATE_TEST_SUITE_P(, FirstReference,
                         testing::Values(Origin{"TimerCallback", FromTimer},
                                         Origin{"LogSubscriber", FromLogSubscriber},
                                         Origin{"TypeAheadUnit", FromTypeAheadUnit}),
                         [](const auto& origin) { return origin.param.name; });

}  // namespace
}  // namespace kiv::test
