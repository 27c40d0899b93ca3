#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/callback_manager.h"
#include "kivbase/messaging/ui_activity.h"

namespace kiv::test {
namespace {

std::string g_trace;
CKivUIActivity* g_handedOver;

struct Activity : CKivUIActivity {
    explicit Activity(const char* name = "work") : CKivUIActivity(name, false) {}
    ~Activity() override { g_trace += "deleted "; }
};

class Activities : public testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        m_manager.SetUserMsgHandler([](const NavaroUIMsg& msg) { return Trace("user", msg); });
        m_manager.SetPostMsgHandler([](const NavaroUIMsg& msg) { return Trace("post", msg); });
    }

    void TearDown() override {
        m_manager.SetUserMsgHandler(nullptr);
        m_manager.SetPostMsgHandler(nullptr);
        m_manager.SetUIActivityCallback(nullptr);
        GetKIVUtilGlobals()->SetMouseDown(false);
        GetKIVUtilGlobals()->SetHardwareInfo({});
    }

    static int Trace(const char* handler, const NavaroUIMsg& msg) {
        g_trace += handler + std::to_string(msg.GetMsg()) + " ";
        return 0;
    }

    CallbackMgr& m_manager = *GetCallbackMgr();
};

TEST_F(Activities, ASynchronousOneOutlivesTheHostsReference) {
    static std::thread ui;
    m_manager.SetUIActivityCallback([](CKivUIActivity* activity) {
        ui = std::thread([activity] {
            activity->DoActivity();
            activity->Completed(true);
            activity->Unref();
        });
    });
    EXPECT_EQ(ScheduleUIActivity(new Activity, true, kKivWaitForever), 1);
    ui.join();
    EXPECT_EQ(g_trace, "user64 post64 deleted ");
}

TEST_F(Activities, TheHookKeepsTheReferenceOfAnUncompletedOne) {
    m_manager.SetUIActivityCallback([](CKivUIActivity* activity) { g_handedOver = activity; });
    for (const bool synchronous : {false, true}) {
        EXPECT_EQ(ScheduleUIActivity(new Activity, synchronous, 1), synchronous ? 0 : 1);
        EXPECT_EQ(g_handedOver->Unref(), 0);
    }
    EXPECT_EQ(ScheduleUIActivity(nullptr, false, 0), -1);
}

TEST_F(Activities, WithoutAHookTheActivityIsReleased) {
    EXPECT_EQ(ScheduleUIActivity(new Activity, true, kKivWaitForever), -1);
    EXPECT_EQ(g_trace, "deleted ");
}

TEST_F(Activities, CompletionTellsTheHostThenTheSenderThenOneWaiter) {
    const MsgHandledParams sender{
        [](bool handled, void* trace) { *static_cast<std::string*>(trace) += handled ? "yes " : "no "; },
        &g_trace};
    NavaroUIMsg msg(7, 8, {1, 2}, 9, &sender);
    msg.Completed(false);
    msg.Completed(true);
    EXPECT_EQ(g_trace, "no post7 yes ");

    g_trace.clear();
    auto* copy = new NavaroUIMsg(msg);
    NavaroUIMsg assigned;
    assigned = *copy;
    EXPECT_EQ(std::tuple(assigned.GetParam(), assigned.GetPoint().y, assigned.GetExtra()),
              std::tuple(8, 2, 9));
    EXPECT_EQ(copy->WaitForCompletion(0), 0);
    copy->Completed(true);
    EXPECT_EQ(g_trace, "post7 ");
    EXPECT_EQ(copy->Unref(), 0);

    EXPECT_EQ(msg.WaitForCompletion(0), 1);
    EXPECT_EQ(msg.WaitForCompletion(0), 0);
}

TEST_F(Activities, EqualityDependsOnTheNumberAndTheHostsState) {
    const auto unequalNumbers = [](int otherParam, bool mouseDown, HardwareInfo hardware) {
        GetKIVUtilGlobals()->SetMouseDown(mouseDown);
        GetKIVUtilGlobals()->SetHardwareInfo(hardware);
        std::vector<int> numbers;
        for (int number = 0; number < 150; ++number) {
            if (NavaroUIMsg(number, 1) != NavaroUIMsg(number, otherParam)) numbers.push_back(number);
        }
        return numbers;
    };
    EXPECT_EQ(unequalNumbers(1, false, {3, 1, 0}), (std::vector{2, 18, 93}));
    EXPECT_EQ(unequalNumbers(2, false, {}), (std::vector{2, 18, 87, 93}));
    EXPECT_EQ(unequalNumbers(1, true, {}), (std::vector{2, 18, 42, 49, 51, 55, 93}));
    for (const HardwareInfo hardware : {HardwareInfo{1, 0, 0}, {2, 0, 0}, {0, 0, 1}}) {
        EXPECT_EQ(unequalNumbers(1, false, hardware), (std::vector{2, 18, 35, 36, 60, 61, 93}));
    }
    EXPECT_FALSE(NavaroUIMsg(3) == NavaroUIMsg(4));
}

TEST_F(Activities, NamedOnesEqualOnlyNamedOnesOfTheSameText) {
    const auto equal = [](const NavaroUIMsg& a, const NavaroUIMsg& b) { return a == b; };
    EXPECT_TRUE(equal(Activity("work"), Activity(std::string("work").c_str())));
    EXPECT_TRUE(equal(Activity(nullptr), Activity("")));
    EXPECT_FALSE(equal(Activity("work"), Activity("Work")));
    EXPECT_FALSE(equal(Activity(""), NavaroUIMsg(64)));
}

TEST_F(Activities, OrderGoesByTheClassOfTheNumber) {
    const std::pair<int, int> classes[] = {{1, 0},   {30, 0},  {31, 1}, {61, 1}, {62, 2},
                                           {143, 2}, {144, 3}, {0, 3},  {-5, 3}};
    for (const auto& [a, classA] : classes) {
        for (const auto& [b, classB] : classes) {
            EXPECT_EQ(NavaroUIMsg(a) < NavaroUIMsg(b), classA < classB) << a << " " << b;
            EXPECT_EQ(NavaroUIMsg(a) > NavaroUIMsg(b), classA > classB) << a << " " << b;
        }
    }
}

}  // namespace
}  // namespace kiv::test
