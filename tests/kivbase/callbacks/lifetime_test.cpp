/// @file
/// What is left of messaging when the library is torn down or memory runs out. Each case has its own process.
#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/backlight.h"
#include "kivbase/messaging/callback_listener.h"
#include "kivbase/messaging/callbacks.h"
#include "kivbase/messaging/cb_dialog.h"
#include "kivbase/messaging/printf_observer.h"
#include "kivbase/messaging/ui_activity.h"
#include "kivbase/text/ustring.h"
#include "support/own_process.h"
#include "support/producer.h"
#include "support/seam.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

constexpr EMsgID kMsg{100};

int g_calls = 0;

void CountCall(EMsgID, const CBDataBase*) {
    ++g_calls;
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
        CB_Dialog early([](int, int value, const char*) -> KivLong { return g_calls += value; }, 0);
        GetKIVUtilGlobals()->TryTeardown();
        early.Step(3);
        EXPECT_EQ(g_calls, 3);
        EXPECT_EQ(early.GetCurrStep(), 0);
        EXPECT_EQ(CB_Dialog(early).GetEventID(), kKivNoProgressID);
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

TEST(AfterANewSetUp, AnOldProgressHandleHasNoRecordAndFreesItsOwn) {
    InOwnProcess([] {
        std::optional<CB_Dialog> parent(std::in_place), child(std::in_place, "Copy");
        CB_Dialog childOnlyOfParent;
        parent->AddChild(*child), parent->AddChild(childOnlyOfParent);
        childOnlyOfParent = *child;
        auto* observer = new PrintfObserver("Copy", true, true, true);
        GetKIVUtilGlobals()->TryTeardown();
        delete observer;

        SetUpAgain();
        CB_Dialog fresh;
        fresh.SetNumSteps(4), fresh.Step(2);
        fresh.AddChild(*child);
        child->MessageLine1("to nobody");
        EXPECT_EQ(fresh.GetPercentComplete(), 50u);
        EXPECT_EQ(child->GetEventID(), kKivNoProgressID);
        EXPECT_EQ(child->GetNumSteps(), 0);
        EXPECT_EQ(CB_Dialog(*child).GetEventID(), fresh.GetEventID() + 1);

        const int64_t blocks = LiveBlocks();
        parent.reset();
        EXPECT_LT(LiveBlocks(), blocks);
    });
}

TEST(AfterANewSetUp, OldListenersAndTimersRestUntilTheyAreStartedAgain) {
    InOwnProcess([] {
        struct Timer : KivTimerAsync {
            Timer() : KivTimerAsync("old", 0, false) {}
            void OnTimeout() override { ++expiries; }
            std::atomic<int> expiries = 0;
        };
        SimpleCallbackListener listener(CountCall, &kMsg, 1);
        auto* timer = new Timer;
        timer->Start();
        GetKIVUtilGlobals()->TryTeardown();
        timer->expiries = 0;

        SetUpAgain();
        DKIV_InvokeCallback(kMsg);
        GiveOthersAChance();
        EXPECT_EQ(g_calls + timer->expiries, 0);

        listener.Register();
        timer->Start();
        DKIV_InvokeCallback(kMsg);
        EXPECT_TRUE(Eventually([timer] { return timer->expiries > 0; }));
        EXPECT_EQ(g_calls, 1);
        timer->Stop();
        timer->Unref();
    });
}

TEST(WithoutMemory, ALongDispatchReachesTheFirst64) {
    InOwnProcess([] {
        const ScopedProducer producer;
        std::deque<SimpleCallbackListener> listeners;
        for (int i = 0; i < 70; ++i) listeners.emplace_back(CountCall, &kMsg, 1);
        const Fault fault(Resource::Allocation, 1);
        DKIV_InvokeCallback(kMsg);
        EXPECT_EQ(g_calls, 64);
    });
}

TEST(WithoutMemory, NothingIsLeftHalfRegistered) {
    InOwnProcess([] {
        GetKIVUtilGlobals()->Setup();
        const ScopedProducer producer;
        static uint32_t firstId;
        firstId = CB_Dialog().GetEventID();  // those before are the set-up's own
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
            for (uint32_t id = firstId; id < nextId; ++id)
                EXPECT_EQ(CB_Dialog(id).GetEventID(), kKivNoProgressID);
        });
    });
}

}  // namespace
}  // namespace kiv::test
