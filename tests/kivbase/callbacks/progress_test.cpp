/*
 * Exercises CB_Dialog, a handle on a progress record that several handles can share by name, id,
 * pointer or copy. A change made through a handle goes into the record and is then reported to the
 * host callback, logged as text by Host, and to observers, whose codes Observer collects. The
 * later tests cover parent and child records, printing, the stored form and use from several
 * threads. Host works on two globals, so a test that sets g_hostCancels must reset it before the
 * next one runs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "kivbase/core/time_records.h"
#include "kivbase/files/memory_handle.h"
#include "kivbase/messaging/cb_dialog.h"
#include "kivbase/messaging/printf_observer.h"
#include "kivbase/system/clock.h"
#include "support/seam.h"
#include "support/text.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

using namespace std::string_literals;

constexpr uint32_t kUnknownId = 0x7FFFFFF0;

std::string g_hostCalls;
bool g_hostCancels = false;

// Leaves the text out when it is null, so null and empty stay apart in the log: (8 0) against (4 0
// ''). A nonzero result means that the operation is cancelled.
KivLong Host(int code, int value, const char* text) {
    g_hostCalls +=
        "(" + std::to_string(code) + " " + std::to_string(value) + (text ? " '"s + text + "')" : ")");
    return g_hostCancels;
}

struct Observer : ProgressObserver {
    void OnProgressChanged(ProgressBarMsg msg) override {
        // Stored before the action runs, because the action may remove this observer or release
        // the record, and the notification must still count.
        codes.push_back(msg);
        if (action) action();
    }
    void ForceUpdate() override { codes.push_back(kForced); }

    static constexpr int kForced = -1;
    std::vector<int> codes;
    std::function<void()> action;
};

// Joins the record if there is one; the temporary handle is gone on return and so does not prolong
// the record's life.
bool Exists(uint32_t id) {
    return CB_Dialog(id).GetEventID() != kKivNoProgressID;
}

// Each case starts at step 8 of 10. The position stops at the total: Step(4) gives 10, and
// removing 5 steps pulls it down to 5. The total saturates: 10 + 2147483648 + 2147483647 exceeds
// UINT32_MAX and ends there. Host and observers can hear different things: ResetPosition(11) lies
// beyond the total, so the host is told, but the position stays and the observers hear nothing.
TEST(Progress, EachChangeReachesTheRecordTheObserversAndTheHost) {
    const struct {
        void (*change)(CB_Dialog&);
        const char* hostCalls;
        std::vector<int> observed;
        uint32_t step, steps;
    } cases[] = {
        {[](CB_Dialog& p) { p.Step(1); }, "(0 1)", {0}, 9, 10},
        {[](CB_Dialog& p) { p.Step(4); }, "(0 4)", {0}, 10, 10},
        {[](CB_Dialog& p) { p.Step(UINT32_MAX); }, "(0 -1)", {0}, 10, 10},
        {[](CB_Dialog& p) { p.SetNumSteps(20); }, "(8 0)(1 20)", {1}, 0, 20},
        {[](CB_Dialog& p) { p.SetNumSteps(0); }, "", {}, 8, 10},
        {[](CB_Dialog& p) { p.IncNumSteps(5); }, "(7 5)", {7}, 8, 15},
        {[](CB_Dialog& p) { p.IncNumSteps(-4); }, "(7 -4)", {7}, 6, 6},
        {[](CB_Dialog& p) { p.DecNumSteps(5); }, "(2 5)", {2}, 5, 5},
        {[](CB_Dialog& p) { p.DecNumSteps(11); }, "(2 11)", {2}, 0, 0},
        {[](CB_Dialog& p) { p.DecNumSteps(INT_MIN), p.IncNumSteps(INT_MAX); },
         "(2 -2147483648)(7 2147483647)",
         {2, 7},
         8,
         UINT32_MAX},
        {[](CB_Dialog& p) { p.ResetPosition(10); }, "(8 10)", {8}, 10, 10},
        {[](CB_Dialog& p) { p.ResetPosition(11); }, "(8 11)", {}, 8, 10},
        {[](CB_Dialog& p) { p.SetValue1(-3), p.SetValue2(4); }, "(9 -3)(10 4)", {9, 10}, 8, 10},
        {[](CB_Dialog& p) { p.MessageLine1("a"), p.MessageLine2(), p.MessageLine3(KIV_W("é")); },
         "(3 0 'a')(4 0 '')(5 0 'é')",
         {3, 4, 5},
         8,
         10},
        {[](CB_Dialog& p) { p.Cancel(); }, "(12 0)", {12}, 8, 10},
        {[](CB_Dialog& p) { p.Close(); }, "(13 10)", {13}, 10, 10},
        {[](CB_Dialog& p) { p.CanRun(0); }, "(6 0)(6 0)", {}, 8, 10},
        {[](CB_Dialog& p) { p.Pause(), p.Unpause(), p.ClearCancelFlag(), p.ForceUpdate(); },
         "",
         {Observer::kForced},
         8,
         10},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        Observer observer;
        CB_Dialog progress(Host, 0);
        progress.SetNumSteps(10);
        progress.Step(8);
        progress.AddObserver(&observer);
        g_hostCalls.clear();

        test.change(progress);
        EXPECT_EQ(g_hostCalls, test.hostCalls);
        EXPECT_EQ(observer.codes, test.observed);
        EXPECT_EQ(static_cast<uint32_t>(progress.GetCurrStep()), test.step);
        EXPECT_EQ(static_cast<uint32_t>(progress.GetNumSteps()), test.steps);
    }
}

TEST(Progress, HandlesShareARecordUntilTheLastGoes) {
    std::optional<CB_Dialog> named("Copy");
    const uint32_t id = named->GetEventID();
    named->SetValue1(1), named->SetValue2(2);
    named->MessageLine1("one"), named->MessageLine2("two"), named->MessageLine3("three");
    {
        const CB_Dialog byName("Copy"), byId(id), byPointer(&*named);
        CB_Dialog assigned;
        const uint32_t replaced = assigned.GetEventID();
        assigned = *named;
        // Self-assignment must not let go of the record before taking it again.
        assigned = *&assigned;
        named.reset();
        EXPECT_FALSE(Exists(replaced));
        for (const CB_Dialog& handle : {byName, byId, byPointer, assigned})
            EXPECT_EQ(handle.GetEventID(), id);
        EXPECT_EQ(std::pair(byId.GetValue1(), byId.GetValue2()), std::pair(1, 2));
        EXPECT_EQ(byId.GetMessageLine1() + byId.GetMessageLine2() + byId.GetMessageLine3(), "onetwothree");
        EXPECT_NE(CB_Dialog("copy").GetEventID(), id);
    }
    EXPECT_FALSE(Exists(id));

    const CB_Dialog empty("");
    EXPECT_EQ(CB_Dialog(static_cast<const char*>(nullptr)).GetEventID(), empty.GetEventID());
}

// An unnamed record is called "FakeEvent #" plus its id. If the first temporary gets id 7, the
// impostor gets 8 under the name "FakeEvent #9" and the next unnamed handle gets 9, so two records
// bear one name. A copy that searched by name could land on the impostor.
TEST(Progress, ACopyJoinsTheVeryRecordEvenWhenItsNameIsTaken) {
    const std::string name = "FakeEvent #" + std::to_string(CB_Dialog().GetEventID() + 2);
    const CB_Dialog impostor(name.c_str());
    const CB_Dialog handle;
    ASSERT_EQ("FakeEvent #" + std::to_string(handle.GetEventID()), name);
    EXPECT_EQ(CB_Dialog(handle).GetEventID(), handle.GetEventID());
}

TEST(Progress, AHandleWithoutARecordAnswersZeroAndItsCopyGetsOne) {
    CB_Dialog none(kUnknownId);
    none.SetNumSteps(5), none.MessageLine1("lost"), none.Pause(), none.Cancel();
    EXPECT_EQ(none.GetNumSteps(), 0);
    EXPECT_EQ(none.GetMessageLine1(), "");
    EXPECT_TRUE(none.CanRun(0));

    // Copy construction from a handle without a record makes a new one, with a total of 1 step,
    // whereas assignment takes over the lack of a record.
    CB_Dialog copy(none);
    EXPECT_EQ(copy.GetNumSteps(), 1);
    copy = none;
    EXPECT_EQ(copy.GetEventID(), kKivNoProgressID);
}

// Both handles share one record, yet the one with a host goes by the host's answer and the other
// by the record's flag, so the same Cancel shows in plain alone.
TEST(Progress, CancelIsTheHostsAnswerOrElseTheFlag) {
    CB_Dialog hosted(Host, 0);
    CB_Dialog plain(hosted.GetEventID());
    const std::function<void()> clearers[] = {[&] { plain.ClearCancelFlag(); }, [&] { plain.SetNumSteps(1); },
                                              [&] { plain.ResetPosition(0); }};
    for (const auto& clear : clearers) {
        hosted.Cancel();
        // Position 2 lies beyond the single step, so this call is refused and must leave the flag
        // set, unlike ResetPosition(0) among the clearers.
        plain.ResetPosition(2);
        EXPECT_TRUE(plain.Is_Cancelled());
        EXPECT_FALSE(hosted.Is_Cancelled());
        clear();
        EXPECT_FALSE(plain.Is_Cancelled());
    }
    g_hostCancels = true;
    EXPECT_FALSE(CB_Dialog(hosted).CanRun(0));
    g_hostCancels = false;
}

TEST(Progress, APauseHoldsTheOperationUntilUnpauseOrCancel) {
    for (const bool cancel : {false, true}) {
        CB_Dialog progress;
        progress.Pause();
        EXPECT_TRUE(progress.Is_Paused());
        EXPECT_FALSE(progress.CanRun(0));
        EXPECT_TRUE(progress.CanRun(1));

        // The endless wait blocks its caller, so it needs a thread of its own while this one ends
        // the pause. It then returns true after Unpause and false after Cancel.
        auto canRun = std::async(std::launch::async, [&] { return progress.CanRun(kKivWaitForever); });
        EXPECT_EQ(canRun.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
        cancel ? progress.Cancel() : progress.Unpause();
        EXPECT_EQ(canRun.get(), !cancel);
        EXPECT_FALSE(progress.Is_Paused());
    }
}

TEST(Progress, TheEstimateFollowsThePaceSinceTheStartPoint) {
    // Each estimate is a multiple of the elapsed seconds, of which a loaded machine may add a few.
    constexpr int64_t kElapsedMs = 5'000'000;
    CB_Dialog progress;
    const auto estimateAfter = [&](int64_t ms) {
        AdvanceClock(ms);
        progress.UpdateTimeStats();
        return progress.GetSecondsRemaining();
    };
    progress.Step(1);
    EXPECT_EQ(estimateAfter(kElapsedMs), 0u) << "no start point";

    progress.SetNumSteps(120);
    KIV_FILETIME before{};
    TIME_GetCurrentFileTime(before);
    progress.ResetPosition(20);
    EXPECT_EQ(progress.GetCurrEventStartMarker(), 20u);
    EXPECT_GE(ToIntervals(progress.GetEventStartTime()), ToIntervals(before));
    // The position goes from 20 to 45: 25 steps in 5000 s with 75 to go make 15000 s. An extra
    // second of real time counts threefold, so the tolerance of 100 allows for about 33 of them.
    progress.Step(25);
    const uint32_t estimate = estimateAfter(kElapsedMs);
    EXPECT_NEAR(estimate, 15'000, 100);

    progress.Step(25);
    EXPECT_EQ(estimateAfter(0), estimate) << "too soon";
    // Cutting the total to 10 pulls the position from 70 to 10, and raising it again does not
    // bring it back. Below the marker 20 there is no pace to measure, so the old estimate stays.
    progress.DecNumSteps(110), progress.IncNumSteps(110);
    EXPECT_EQ(estimateAfter(kElapsedMs), estimate) << "behind the start point";

    // The position restarts at 0. One step in at least 5000 s with about 2.1 billion to go exceeds
    // 32 bits, so the estimate saturates.
    progress.SetNumSteps(INT_MAX);
    progress.Step(1);
    EXPECT_EQ(estimateAfter(kElapsedMs), UINT32_MAX);
}

// Both observers are registered twice. One RemoveObserver drops both entries of the leaver while
// the round is still going on, so it hears Close once and the stayer twice.
TEST(ProgressObservers, MayLeaveDuringANotificationWithoutHidingItFromOthers) {
    Observer leaver, stayer;
    CB_Dialog progress;
    for (Observer* observer : {&leaver, &stayer, &leaver, &stayer}) progress.AddObserver(observer);
    leaver.action = [&] { progress.RemoveObserver(&leaver); };
    stayer.action = [&] { EXPECT_EQ(progress.GetCurrStep(), 0) << "told before the step is completed"; };
    progress.Close();
    EXPECT_EQ(leaver.codes, std::vector{13});
    EXPECT_EQ(stayer.codes, (std::vector{13, 13}));
}

// The percentage covers the parent's own steps and its children's: (4 + 15) of (10 + 30) is 47,
// rounded down. After the child's Close it is 34 of 40, or 85, even though the child's last handle
// is gone, because the parent keeps the record.
TEST(ProgressChildren, CountTowardsTheParentAndLiveAsLongAsIt) {
    Observer observer;
    CB_Dialog held;
    held.DecNumSteps(1);
    EXPECT_EQ(held.GetPercentComplete(), 0u);
    uint32_t childId = 0;
    {
        CB_Dialog parent;
        parent.SetNumSteps(10), parent.Step(4);
        parent.AddObserver(&observer);
        parent.AddChild(held);
        {
            CB_Dialog child;
            childId = child.GetEventID();
            parent.AddChild(child);
            child.SetNumSteps(30), child.Step(15), child.MessageLine1("not passed on");
            EXPECT_EQ(parent.GetPercentComplete(), 47u);
            child.Close();
        }
        EXPECT_EQ(parent.GetPercentComplete(), 85u);
    }
    EXPECT_FALSE(Exists(childId));
    held.IncNumSteps(1);
    EXPECT_EQ(observer.codes, (std::vector{1, 0, 0}));
}

// The parent's last handle goes while the child is notifying it. The child does not keep its
// parent alive, so the later Step has nobody to tell.
TEST(ProgressChildren, AnObserverOfTheParentMayReleaseIt) {
    Observer observer;
    CB_Dialog child;
    std::optional<CB_Dialog> parent(std::in_place);
    const uint32_t parentId = parent->GetEventID();
    parent->AddChild(child);
    parent->AddObserver(&observer);
    observer.action = [&] { parent.reset(); };
    child.Close();
    child.Step();
    EXPECT_EQ(observer.codes, std::vector{0});
    EXPECT_FALSE(Exists(parentId));
}

// AddChild refuses the parent itself and a record already above it. In a ring, one step would
// travel round instead of reaching top once.
TEST(ProgressChildren, NeverFormACycle) {
    Observer observer;
    CB_Dialog top, middle, bottom;
    top.AddChild(middle), middle.AddChild(bottom);
    bottom.AddChild(top), top.AddChild(top);
    top.AddObserver(&observer);
    bottom.Step(1);
    EXPECT_EQ(observer.codes, std::vector{0});
}

TEST(PrintfObserver, PrintsItsLinesOfTheRecordThatItWasLastGiven) {
    CB_Dialog first("First"), second("Second");
    testing::internal::CaptureStdout();
    {
        PrintfObserver printer("First", false, true, false);
        PrintfObserver silentCopy(printer);
        first.MessageLine1("a"), first.MessageLine2("100%d"), first.MessageLine3("b");
        {
            const PrintfObserver other("Second", true, false, true);
            printer = other;
            silentCopy = other;
        }
        first.MessageLine1("c"), second.MessageLine1("one"), second.MessageLine2("d"),
            second.MessageLine3("three");
    }
    first.MessageLine1("e"), second.MessageLine1("f");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "100%d\none\nthree\n");
}

// A name is stored as a two-byte length, low byte first, then its characters without a terminator.
// A handle without a record stores the length 0.
TEST(ProgressFiles, HoldASignatureAndTheRecordsName) {
    const std::string signature = "\0\0\0\0\0\0\0\0\xBC\x3D\xF6\xBB\x03\0\x10\0"s;
    const CB_Dialog job("Job");
    CKivFileHandleMemory out(kAccessWrite);
    out.Open();
    job.WriteMySig(&out), job.FlattenMe(&out), CB_Dialog(kUnknownId).FlattenMe(&out);
    const std::string bytes(out.ByteArray().begin(), out.ByteArray().end());
    EXPECT_EQ(bytes, signature + "\3\0Job\0\0"s);

    CKivFileHandleMemory in(out.ByteArray(), true, kAccessRead);
    in.Open();
    CB_Dialog reader;
    EXPECT_TRUE(reader.CheckMySig(&in));
    // The second name has length 0 and leaves the reader on the record it already has.
    for (int name = 0; name < 2; ++name) {
        reader.UnflattenMe(&in);
        EXPECT_EQ(reader.GetEventID(), job.GetEventID());
    }

    const auto accepts = [&](const std::string& stored) {
        CKivFileHandleMemory file(stored.data(), stored.size(), false, kAccessRead);
        file.Open();
        return job.CheckMySig(&file);
    };
    // Spoils one byte at a time: changes at 8 to 12 are refused, the others are accepted.
    for (size_t at = 0; at < signature.size(); ++at) {
        EXPECT_EQ(accepts(std::string(signature).replace(at, 1, "x")), at < 8 || at > 12) << at;
    }
    EXPECT_FALSE(accepts(signature.substr(0, 15)));
    EXPECT_FALSE(job.CheckMySig(nullptr));
}

TEST(ProgressThreads, LoseNoStepAndShareNoText) {
    constexpr int kThreads = 4, kRounds = 500;
    CB_Dialog shared("Shared");
    // One step more than the 2000 expected, so that the cap cannot hide a step counted twice.
    shared.SetNumSteps(kThreads * kRounds + 1);
    RunOnThreads(kThreads, [&](int index) {
        const KIVustring line = Kiv(std::string(40, static_cast<char>('a' + index)));
        for (int round = 0; round < kRounds; ++round) {
            CB_Dialog handle = round % 2 ? CB_Dialog(shared) : CB_Dialog("Shared");
            handle.Step(1);
            handle.MessageLine1(line);
            const std::string read = Std(KIVustring(handle.GetMessageLine1()));
            // The line may come from another thread, but mixed letters would mean a read in the
            // middle of a write.
            ASSERT_EQ(read, std::string(40, read[0]));
            CB_Dialog().AddChild(handle);
        }
    });
    EXPECT_EQ(shared.GetCurrStep(), kThreads * kRounds);
}

}  // namespace
}  // namespace kiv::test
