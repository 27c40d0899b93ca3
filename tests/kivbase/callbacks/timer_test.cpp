/*
 * Drives reference-counted timers through a clock that the tests move forward by hand, so hours
 * pass in moments. Counting adds counters to a timer class, Held stops and releases a timer at the
 * end of its scope, and Pass advances the clock and waits until what is due has fired. Expiries
 * arrive asynchronously, hence the atomic counters and the waiting. The timer manager and the UI
 * hook are shared, so a test that changes them has to restore them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/backlight.h"
#include "kivbase/messaging/callback_data.h"
#include "kivbase/messaging/callback_manager.h"
#include "kivbase/messaging/timer.h"
#include "kivbase/messaging/timer_manager.h"
#include "kivbase/system/clock.h"
#include "support/seam.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

constexpr uint32_t kHour = 3'600'000;
constexpr bool kOnce = true, kRepeating = false;

std::atomic<int> g_liveTimers = 0;
std::atomic<int> g_expiries = 0;

template <class Base>
struct Counting : Base {
    template <class... Args>
    explicit Counting(Args... args) : Base(args...) {
        ++g_liveTimers;
    }
    ~Counting() override { --g_liveTimers; }

    // The action sees the count of earlier expiries, as fired is raised last. This order also
    // means that whoever sees the new count finds turn already set.
    void OnTimeout() override {
        if (action) action();
        turn = ++g_expiries;
        ++fired;
    }

    std::function<void()> action;
    std::atomic<int> fired = 0;
    std::atomic<int> turn = 0;
};

using Timer = Counting<KivTimerAsync>;

// A started timer holds a reference to itself, so Unref without Stop would leave it running.
struct StopAndRelease {
    void operator()(KivTimerAsync* timer) const {
        timer->Stop();
        timer->Unref();
    }
};

template <class T = Timer>
using Held = std::unique_ptr<T, StopAndRelease>;

Held<> Started(uint32_t intervalMs, bool oneShot) {
    Held<> timer(new Timer("test", intervalMs, oneShot));
    timer->Start();
    return timer;
}

/// Returns once all that is overdue has fired: a timer that is due now takes its turn after those.
void Settle() {
    const Held<> last = Started(0, kOnce);
    ASSERT_TRUE(Eventually([&] { return last->fired == 1; }));
}

// The first Settle clears what was due before the jump, the second waits for what the jump made
// due. The extra millisecond moves the clock past a deadline that lies exactly ms ahead.
void Pass(int64_t ms) {
    Settle();
    AdvanceClock(ms + 1);
    Settle();
}

class Timers : public testing::Test {
    void TearDown() override {
        // The last reference may be dropped after Stop has returned, so the count is awaited
        // rather than read once.
        EXPECT_TRUE(Eventually([] { return GetLowResTimerMgr()->SignalWork() && g_liveTimers == 0; }));
    }
};

TEST_F(Timers, FireOnceOrUntilStopped) {
    const Held<> once = Started(kHour, kOnce), repeating = Started(kHour, kRepeating);
    Pass(kHour / 2);
    EXPECT_EQ(once->fired + repeating->fired, 0);
    Pass(kHour / 2);
    Pass(kHour);
    repeating->Stop();
    Pass(kHour);
    EXPECT_EQ(once->fired, 1);
    EXPECT_EQ(repeating->fired, 2);
}

TEST_F(Timers, ARestartCountsFromNowAndANewIntervalStarts) {
    const Held<> timer = Started(2 * kHour, kRepeating);
    Pass(kHour);
    timer->Start();
    Pass(kHour);
    EXPECT_EQ(timer->fired, 0);
    Pass(kHour);
    EXPECT_EQ(timer->fired, 1);

    timer->Stop();
    // A new interval starts even a stopped timer, so no Start is needed here.
    timer->SetInterval(kHour);
    Pass(kHour);
    EXPECT_EQ(timer->fired, 2);
}

// Unsigned arithmetic gives the distance to one hour before the wrap: from tick 1,000,000 it is
// 4,290,367,296 ms. One deadline then lies half an hour before the wrap, the other an hour after
// it with a smaller tick value. A single jump makes both overdue, so their order rests on the
// comparison of deadlines.
TEST_F(Timers, KeepTheirOrderAcrossTheWrapOfTheTickCount) {
    Pass(0u - kHour - TIME_GetTickCount());
    const Held<> afterWrap = Started(2 * kHour, kOnce), beforeWrap = Started(kHour / 2, kOnce);
    Pass(2 * kHour);
    EXPECT_EQ(beforeWrap->fired, 1);
    EXPECT_EQ(afterWrap->turn, beforeWrap->turn + 1);
}

TEST_F(Timers, AHugeIntervalIsNeitherOverdueNorInTheWay) {
    // Read as a signed 32-bit difference, a deadline UINT32_MAX ahead would seem to be 1 ms in the
    // past.
    const Held<> soon = Started(kHour, kOnce), huge = Started(UINT32_MAX, kRepeating);
    Pass(kHour);
    EXPECT_EQ(soon->fired, 1);
    EXPECT_EQ(huge->fired, 0);
    EXPECT_EQ(huge->GetInterval(), UINT32_MAX);
}

TEST_F(Timers, FireWhileAnotherIsRestartedAtEveryPass) {
    const Held<> restless(new Timer("test", 0, kOnce));
    restless->action = [timer = restless.get()] { timer->Start(); };
    restless->Start();
    const Held<> patient = Started(30, kOnce);
    EXPECT_TRUE(Eventually([&] { return patient->fired == 1; }));
    // The manager is paused around Stop, since an action running at that moment could start the
    // timer again afterwards.
    GetLowResTimerMgr()->Pause(true);
    restless->Stop();
    GetLowResTimerMgr()->Start(true);
}

TEST_F(Timers, AStartedTimerOutlivesItsCreatorsReferenceAndMayStopItself) {
    auto* timer = new Timer("test", 0, kRepeating);
    // The action sees fired == 2 during the third expiry, hence 3 in all. They are counted through
    // g_expiries because the timer no longer exists by then.
    timer->action = [timer] {
        if (timer->fired == 2) timer->Stop();
    };
    const int before = g_expiries;
    timer->Start();
    timer->Unref();
    ASSERT_TRUE(Eventually([] { return g_liveTimers == 0; }));
    EXPECT_EQ(g_expiries - before, 3);
}

TEST_F(Timers, RacingStartsAndStopsLeaveNoAgentBehind) {
    const Held<> timer = Started(0, kRepeating);
    RunOnThreads(4, [&](int index) {
        for (int round = index; round < 3000; ++round) {
            if (round % 3 == 0) timer->Start();
            // Flipping the lowest bit switches between 0 and 1, so the interval differs from the
            // one just read.
            if (round % 3 == 1) timer->SetInterval(timer->GetInterval() ^ 1);
            if (round % 3 == 2) timer->Stop();
        }
    });
    timer->Stop();
    Settle();
    const int fired = timer->fired;
    Pass(kHour);
    EXPECT_EQ(timer->fired, fired);
}

TEST_F(Timers, KivTimerSendsItsEventToTheUIHook) {
    static std::string received;
    received.clear();
    GetCallbackMgr()->SetUIMsgCallback([](EMsgID id, const CBDataBase* data) {
        const auto& msg = *static_cast<const CBDataUIMsg*>(data);
        for (const int field : {int{id}, msg.m_event, msg.m_param, msg.m_point.x, msg.m_point.y}) {
            received += std::to_string(field);
        }
    });
    const Held<KivTimer> full(new KivTimer(eKivEventType{2}, 3, {4, 5}, "test", 0, kOnce));
    const Held<KivTimer> plain(new KivTimer(eKivEventType{6}, "test", 0, kOnce));
    full->Start();
    plain->Start();
    Settle();
    GetCallbackMgr()->SetUIMsgCallback(nullptr);
    EXPECT_EQ(received, "1234516000");
}

TEST_F(Timers, TheBacklightRunsWhileItsSwitchIsOn) {
    const Held<Counting<KivBacklight>> backlight(new Counting<KivBacklight>);
    backlight->KeepBacklightOn(true);
    Pass(4000);
    EXPECT_GE(backlight->fired, 1);

    backlight->SetInterval(2 * kHour);
    Pass(kHour);
    backlight->fired = 0;
    // The two hours are half over. A restart here would move the expiry beyond the next Pass and
    // leave the count at 0.
    backlight->KeepBacklightOn(true);
    Pass(kHour);
    EXPECT_EQ(backlight->fired, 1) << "the same value restarts nothing";
    backlight->KeepBacklightOn(false);
    Pass(2 * kHour);
    EXPECT_EQ(backlight->fired, 1);
}

}  // namespace
}  // namespace kiv::test
