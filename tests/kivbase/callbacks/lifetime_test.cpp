/// @file
/// What is left of messaging when the library is torn down or memory runs out. Each case has its own process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/backlight.h"
#include "kivbase/messaging/callback_listener.h"
#include "kivbase/messaging/callbacks.h"
#include "kivbase/messaging/cb_dialog.h"
#include "kivbase/messaging/ui_activity.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

constexpr EMsgID kMsg{100};

int g_calls = 0;

void CountCall(EMsgID, const CBDataBase*) {
    ++g_calls;
}

void InOwnProcess(void (*checks)()) {
    EXPECT_EXIT((checks(), std::exit(testing::Test::HasFailure())), testing::ExitedWithCode(0), "");
}

TEST(AfterTeardown, ListenersAndActivitiesDoNothing) {
    InOwnProcess([] {
        struct Activity : CKivUIActivity {
            Activity() : CKivUIActivity("late", false) {}
        };
        const SimpleCallbackListener early(CountCall, &kMsg, 1);
        DKIV_RegisterCallbackListener(CountCall, kMsg);
        GetKIVUtilGlobals()->TryTeardown();

        const SimpleCallbackListener late(CountCall, &kMsg, 1);
        DKIV_InvokeCallback(kMsg);
        DKIV_UnRegisterCallbackListener(CountCall);
        EXPECT_EQ(g_calls, 0);

        auto* activity = new Activity;
        EXPECT_EQ(ScheduleUIActivity(activity, false, 0), -1);
        activity->DoActivity();
        activity->Completed(true);
        EXPECT_EQ(activity->Unref(), 0);
    });
}

TEST(AfterTeardown, AProgressHandleOnlyCallsTheHost) {
    InOwnProcess([] {
        static CB_Dialog* const early =
            new CB_Dialog([](int, int value, const char*) { return g_calls += value; }, 0);
        GetKIVUtilGlobals()->TryTeardown();
        early->Step(3);
        EXPECT_EQ(g_calls, 3);
        EXPECT_EQ(early->GetCurrStep(), 0);
        EXPECT_EQ(CB_Dialog(*early).GetEventID(), kKivNoProgressID);
    });
}

TEST(AfterTeardown, ARunningTimerCanStillBeStoppedAndStartsNoMore) {
    InOwnProcess([] {
        auto* timer = new KivBacklight;
        timer->Start();
        GetKIVUtilGlobals()->TryTeardown();
        timer->Start();
        EXPECT_EQ(timer->Unref(), 0);
    });
}

/// With a message screen of the host's, an allocation that fails for good answers null.
void SurviveOutOfMemory() {
    struct Screen : MessageScreenProducer {
        int ProduceScreen(uint32_t, const KIVustring&, const KIVustring&) override { return 0; }
    };
    GetKIVUtilGlobals()->Setup();
    GetKIVUtilGlobals()->SetMessageScreenProducer(new Screen);
    GetKIVUtilGlobals()->SetUIReady(true);
}

TEST(WithoutMemory, ALongDispatchReachesTheFirst64) {
    InOwnProcess([] {
        SurviveOutOfMemory();
        std::deque<SimpleCallbackListener> listeners;
        for (int i = 0; i < 70; ++i) listeners.emplace_back(CountCall, &kMsg, 1);
        const Fault fault(Resource::Allocation, 1);
        DKIV_InvokeCallback(kMsg);
        EXPECT_EQ(g_calls, 64);
    });
}

TEST(WithoutMemory, NothingIsLeftHalfRegistered) {
    InOwnProcess([] {
        SurviveOutOfMemory();
        const auto useEverything = [] {
            DKIV_RegisterCallbackListener(CountCall, kMsg);
            CB_Dialog parent, child("Child");
            parent.AddChild(child);
            child.MessageLine1();
            auto* timer = new KivBacklight;
            if (!timer) return;
            timer->Start();
            timer->Stop();
            timer->Unref();
        };
        FailEachInTurn(Resource::Allocation, Failure::ForGood, useEverything, [](bool) {
            DKIV_UnRegisterCallbackListener(CountCall);
            DKIV_InvokeCallback(kMsg);
            EXPECT_EQ(g_calls, 0);
            const uint32_t nextId = CB_Dialog().GetEventID();
            for (uint32_t id = 0; id < nextId; ++id) EXPECT_EQ(CB_Dialog(id).GetEventID(), kKivNoProgressID);
        });
    });
}

}  // namespace
}  // namespace kiv::test
