#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/callback_data.h"
#include "kivbase/messaging/callback_manager.h"
#include "kivbase/messaging/callbacks.h"
#include "support/own_process.h"
#include "support/seam.h"
#include "support/text.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

constexpr EMsgID kMsg{100};
constexpr EMsgID kOtherMsg{101};

class Listener : public CallbackListener {
public:
    Listener(const std::vector<EMsgID>& ids, int priority, std::function<void()> action)
        : CallbackListener(RegisterLater{}, ids.data(), static_cast<int32_t>(ids.size()), priority),
          m_action(std::move(action)) {
        Register();
    }
    ~Listener() override { UnregisterAndWait(); }

    void OnCallback(EMsgID, const CBDataBase*) override { m_action(); }

private:
    std::function<void()> m_action;
};

/// Uses the public constructors, and can be copied.
struct Counter : CallbackListener {
    using CallbackListener::CallbackListener;
    void OnCallback(EMsgID, const CBDataBase*) override { ++calls; }
    int calls = 0;
};

template <class... Payloads>
std::vector<int> AcceptedIds(const Payloads&... payloads) {
    std::vector<int> ids;
    const auto collect = [&]<class Payload>(const Payload& payload) {
        for (uint32_t id = 0; id < 16; ++id) {
            if (Payload::CastIsPossible(id)) ids.push_back(Payload(payload).GetTypeID() == id ? id : -1);
        }
    };
    (collect(payloads), ...);
    return ids;
}

TEST(Payloads, EachClassAcceptsOnlyItsOwnTypeId) {
    EXPECT_EQ(AcceptedIds(CBDataL(0), CBDataLOut(0), CBData2L(0, 0), CBData2LOut(0, 0),
                          CBDataNormal(0, KIV_W(""), 0), CBData_In2wsz_Out1L(nullptr, nullptr, 0),
                          CBDataGetAttr("", ""), CBDataUIMsg(0)),
              (std::vector{1, 2, 4, 5, 6, 8, 9, 10}));
}

TEST(Payloads, TheSenderReadsTheReceiversAnswer) {
    const KivMessageFunction answer = [](EMsgID, const CBDataBase* data) {
        const auto* request = static_cast<const CBDataGetAttr*>(data);
        request->m_value = request->m_type + request->m_name;
    };
    const CBDataGetAttr request("text:", "ota_paused");
    DKIV_InvokeCallback(EMsgGetAttribute, &request);
    EXPECT_EQ(request.m_value, "");

    DKIV_RegisterCallbackListener(answer, EMsgGetAttribute);
    DKIV_InvokeCallback(EMsgGetAttribute, &request);
    DKIV_UnRegisterCallbackListener(answer);
    EXPECT_EQ(request.m_value, "text:ota_paused");
}

TEST(Listeners, AreCalledByPriorityHoweverFarApart) {
    std::vector<int> order;
    std::deque<Listener> listeners;
    for (const int priority : {5, INT_MAX, -2, INT_MIN, 0}) {
        listeners.emplace_back(std::vector{kMsg}, priority,
                               [&order, priority] { order.push_back(priority); });
    }
    DKIV_InvokeCallback(kMsg);
    EXPECT_EQ(order, (std::vector{INT_MIN, -2, 0, 5, INT_MAX}));
}

TEST(Listeners, HearEachListedNumberInRangeUntilTheyUnregisterForGood) {
    TVector<EMsgID> ids;
    for (const int id : {-1, INT_MIN, 203, 202, 0, 100, 100, 1}) ids.Add(EMsgID{id});
    Counter counter(ids, 0);
    const auto callsFor = [&](int id) {
        DKIV_InvokeCallback(EMsgID{id});
        return std::exchange(counter.calls, 0);
    };
    for (const auto& [id, calls] :
         {std::pair{-1, 0}, {203, 0}, {202, 1}, {0, 1}, {100, 2}, {101, 0}, {1, 0}}) {
        EXPECT_EQ(callsFor(id), calls) << id;
    }
    counter.Unregister();
    EXPECT_EQ(callsFor(100), 0);
    counter.Register();
    EXPECT_EQ(callsFor(100), 0);
}

TEST(Listeners, MayChangeTheListFromInsideADispatch) {
    int laterCalls = 0;
    std::unique_ptr<Counter> added;
    auto later = std::make_unique<Listener>(std::vector{kMsg}, 2, [&] { ++laterCalls; });
    const Listener first({kMsg}, 0, [&] {
        later.reset();
        added = std::make_unique<Counter>(kMsg, 3);
    });
    struct Suicidal : CallbackListener {
        Suicidal() : CallbackListener(kMsg, 1) {}
        void OnCallback(EMsgID, const CBDataBase*) override { delete this; }
    };
    new Suicidal;

    DKIV_InvokeCallback(kMsg);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(added->calls, 0);
}

TEST(Listeners, CopiesNeverUnregisterTheirSource) {
    Counter source(kMsg, 0);
    {
        Counter copy(source);
        GetCallbackMgr()->RemoveListener(&copy);
        Counter target(kOtherMsg, 0);
        target = source;
        DKIV_InvokeCallback(kOtherMsg);
        EXPECT_EQ(target.calls, 0);
    }
    DKIV_InvokeCallback(kOtherMsg);
    DKIV_InvokeCallback(kMsg);
    EXPECT_EQ(source.calls, 1);
}

TEST(Dispatch, TakesMemoryOnlyBeyond64ListenersAndNeverForOutOfMemory) {
    int calls = 0;
    std::deque<Listener> listeners;
    const auto send = [&](size_t listenerCount, EMsgID id) {
        while (listeners.size() < listenerCount) {
            listeners.emplace_back(std::vector{kMsg, EMsgOutOfMemory}, 0, [&] { ++calls; });
        }
        const auto allocations = static_cast<int>(CountAllocations([id] { DKIV_InvokeCallback(id); }));
        return std::pair(std::exchange(calls, 0), allocations);
    };
    EXPECT_EQ(send(64, kMsg), std::pair(64, 0));
    EXPECT_EQ(send(70, kMsg), std::pair(70, 1));
    EXPECT_EQ(send(70, EMsgOutOfMemory), std::pair(64, 0));
}

std::atomic<int> g_plainCalls;

void CountPlainCall(EMsgID, const CBDataBase*) {
    ++g_plainCalls;
}

int PlainCallsFor(EMsgID id) {
    g_plainCalls = 0;
    DKIV_InvokeCallback(id);
    return g_plainCalls;
}

TEST(Dispatch, TheUIMessageGoesToTheHookAlone) {
    GetCallbackMgr()->SetUIMsgCallback(CountPlainCall);
    EXPECT_EQ(PlainCallsFor(EMsgUIMessage), 1);
    EXPECT_EQ(PlainCallsFor(kMsg), 0);
    GetCallbackMgr()->SetUIMsgCallback(nullptr);
    EXPECT_EQ(PlainCallsFor(EMsgUIMessage), 0);
}

TEST(PlainFunctions, UnregisteringUndoesTheLatestRegistration) {
    const EMsgID both[] = {kMsg, kOtherMsg};
    DKIV_RegisterCallbackListener(CountPlainCall, kMsg);
    DKIV_RegisterCallbackListener(CountPlainCall, both, 2);
    DKIV_RegisterCallbackListener(CountPlainCall, nullptr, 3);
    for (const auto& expected : {std::pair{2, 1}, {1, 0}, {0, 0}, {0, 0}}) {
        DKIV_UnRegisterCallbackListener(CountPlainCall);
        EXPECT_EQ(PlainCallsFor(kMsg), expected.first);
        EXPECT_EQ(PlainCallsFor(kOtherMsg), expected.second);
    }
}

TEST(ListenerThreads, LeavingWaitsForACallUnderWayAndHoldsNoLockMeanwhile) {
    static std::atomic<bool> entered, finished;
    entered = finished = false;
    const KivMessageFunction slow = [](EMsgID, const CBDataBase*) {
        entered = true;
        GiveOthersAChance();
        DKIV_InvokeCallback(kOtherMsg);
        finished = true;
    };
    DKIV_RegisterCallbackListener(slow, kMsg);
    const std::jthread sender([] { DKIV_InvokeCallback(kMsg); });
    ASSERT_TRUE(Eventually([] { return entered.load(); }));
    DKIV_UnRegisterCallbackListener(slow);
    EXPECT_TRUE(finished);
}

TEST(ListenerThreads, TwoCallsMayUnregisterEachOthersListener) {
    std::atomic<int> inside = 0;
    std::deque<Listener> listeners;
    for (const int own : {0, 1}) {
        listeners.emplace_back(std::vector{EMsgID{kMsg + own}}, 0, [&, own] {
            ++inside;
            EXPECT_TRUE(Eventually([&] { return inside == 2; }));
            listeners[1 - own].Unregister();
        });
    }
    RunOnThreads(2, [](int index) { DKIV_InvokeCallback(EMsgID{kMsg + index}); });
    DKIV_InvokeCallback(kMsg);
    DKIV_InvokeCallback(kOtherMsg);
    EXPECT_EQ(inside, 2);
}

std::atomic<int> g_insideCrossing;

void LeaveAfterTheOther(KivMessageFunction other) {
    ++g_insideCrossing;
    EXPECT_TRUE(Eventually([] { return g_insideCrossing >= 2; }));
    DKIV_UnRegisterCallbackListener(other);
}

void UnregisterSecond(EMsgID, const CBDataBase*);

void UnregisterFirst(EMsgID, const CBDataBase*) {
    LeaveAfterTheOther(UnregisterSecond);
}

void UnregisterSecond(EMsgID, const CBDataBase*) {
    LeaveAfterTheOther(UnregisterFirst);
}

TEST(ListenerThreads, TwoPlainFunctionsMayUnregisterEachOtherFromInsideTheirCalls) {
    // Each unregistration has a call under way on the other thread, which waits in an unregistration too.
    InOwnProcessWithin(std::chrono::seconds(60), [] {
        constexpr EMsgID kFirst{150}, kSecond{151};
        DKIV_RegisterCallbackListener(UnregisterFirst, kFirst);
        DKIV_RegisterCallbackListener(UnregisterSecond, kSecond);
        RunOnThreads(2, [](int index) { DKIV_InvokeCallback(index == 0 ? kFirst : kSecond); });
        DKIV_InvokeCallback(kFirst);
        DKIV_InvokeCallback(kSecond);
        EXPECT_EQ(g_insideCrossing, 2);
    });
}

TEST(ListenerThreads, NoMessageIsLostWhileOtherListenersComeAndGo) {
    constexpr int kRounds = 1000;
    std::atomic<int> heard = 0;
    const Listener steady({kMsg}, 0, [&] { ++heard; });
    RunOnThreads(4, [](int index) {
        for (int round = 0; round < kRounds; ++round) {
            if (index < 2) {
                DKIV_InvokeCallback(kMsg);
                continue;
            }
            // On the heap, so that a late call would touch freed memory.
            const auto calls = std::make_unique<std::atomic<int>>();
            const Listener passing({kMsg}, round % 3 - 1, [&] { ++*calls; });
            DKIV_RegisterCallbackListener(CountPlainCall, kMsg);
            DKIV_UnRegisterCallbackListener(CountPlainCall);
        }
    });
    EXPECT_EQ(heard, 2 * kRounds);
}

}  // namespace
}  // namespace kiv::test
