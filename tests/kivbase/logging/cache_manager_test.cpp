/*
 * Feeds forced memory figures to a cache manager and checks the level and the cache budgets it
 * derives from them, then checks the text of its interval and report logging. ForceMemory takes
 * the start-up figure first and the later one second, and SetStartupComplete switches which of
 * them counts. An answer given during start-up sticks, so the order of forcing and asking matters
 * in these tests. The logging tests read what was published through an Inbox, which must be open
 * before the calls it is to witness.
 */
#include <gtest/gtest.h>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/cache_manager.h"
#include "kivbase/messaging/callback_data.h"
#include "kivbase/messaging/callbacks.h"
#include "log_support.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

// Memory is counted in KB, so this is the number of KB in one MB.
constexpr int kMB = 1024;

std::vector<int> Budgets(CKivCacheMgr& caches) {
    std::vector<int> budgets;
    for (int cache = 0; cache < 5; ++cache) budgets.push_back(caches.GetCacheSizeKB(EKivCache(cache), true));
    return budgets;
}

// The figure that should not count is set to 1 KB, which is level 0, so a manager that read the
// wrong one would fail at the first threshold.
int LevelAt(int kilobytes, bool startingUp) {
    CKivCacheMgr caches;
    caches.ForceMemory(startingUp ? kilobytes : 1, startingUp ? 1 : kilobytes);
    if (!startingUp) caches.SetStartupComplete();
    return caches.GetMemoryLevel(false);
}

std::string Padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

TEST(CacheManager, EachLevelBeginsAtItsThreshold) {
    for (const bool startingUp : {true, false}) {
        int level = 0;
        for (const int threshold : startingUp ? std::array{23, 35, 100, 300} : std::array{13, 25, 64, 200}) {
            EXPECT_EQ(LevelAt(threshold * kMB - 1, startingUp), level) << threshold;
            // At the first start-up threshold, 23551 KB is still level 0 and 23552 KB is level 1.
            // The increment carries the new level on to the next threshold.
            EXPECT_EQ(LevelAt(threshold * kMB, startingUp), ++level) << threshold;
        }
    }
}

TEST(CacheManager, BudgetsAreSharesOfWhatIsLeftAboveTheBaseline) {
    // The 40 MB row fits half of 40960 KB less the 13764 KB baseline, 6716 KB, shared out at 65,
    // 15, 5, 5 and 10 percent with fractions dropped. At 20 MB the level is 0 and no cache gets
    // anything.
    const struct {
        int megabytes;
        std::vector<int> budgets;
    } cases[] = {
        {20, {0, 0, 0, 0, 0}},
        {30, {638, 478, 79, 79, 319}},
        {40, {4365, 1007, 335, 335, 671}},
        {100, {40541, 5791, 2316, 2895, 6370}},
        {300, {71680, 10240, 4639, 5120, 20480}},
        {512, {71680, 10240, 5120, 5120, 20480}},
    };
    for (const auto& each : cases) {
        CKivCacheMgr caches;
        caches.ForceMemory(each.megabytes * kMB, 1);
        EXPECT_EQ(caches.GetCacheSizeKB(EKivCache(5), false), 0);
        EXPECT_EQ(Budgets(caches), each.budgets) << each.megabytes;
        // Working out budgets records no start-up level; in the next test it is there after
        // GetMemoryLevel(false) has been asked.
        EXPECT_EQ(caches.GetMemoryLevel(true), -1);
    }
    CKivCacheMgr caches;
    EXPECT_EQ(caches.GetBaselineMemoryReqKB(), 13764);
    // 1024 x 600 x 4 bytes is 2400 KB, and 4800 KB is twice that.
    caches.InitDeviceSpecs(1024, 600, 4, 7, 7);
    EXPECT_EQ(caches.GetBaselineMemoryReqKB(), 4800 + 11264);
}

TEST(CacheManager, AnswersStayDuringStartUpAndFollowTheMemoryAfterIt) {
    CKivCacheMgr caches;
    caches.ForceMemory(40 * kMB, 1);
    EXPECT_EQ(caches.GetMemoryLevel(false), 2);
    EXPECT_EQ(caches.GetCacheSizeKB(EGridCache, false), 4365);

    caches.ForceMemory(512 * kMB, 512 * kMB);
    // Level 4 below needs at least 200 MB, so this call, with zero as its first figure, must not
    // replace the 512 MB set just before.
    caches.ForceMemory(0, 1);
    EXPECT_EQ(caches.GetMemoryLevel(false), 2);
    EXPECT_EQ(caches.GetCacheSizeKB(EGridCache, false), 4365);

    caches.SetStartupComplete();
    EXPECT_EQ(caches.GetMemoryLevel(true), 2);
    EXPECT_EQ(caches.GetMemoryLevel(false), 4);
    EXPECT_EQ(caches.GetCacheSizeKB(EGridCache, false), 71680);

    caches.ForceMemory(1, 20 * kMB);
    EXPECT_EQ(caches.GetCacheSizeKB(EGridCache, false), 71680) << "nothing is spendable";
    EXPECT_EQ(caches.GetInitialMemoryAvailKB(), 40 * kMB);
}

TEST(CacheManager, TheLibrarysOwnMeasuresTheMachineAndHearsWhenStartUpEnds) {
    CKivCacheMgr& caches = *GetCacheMgr();
    caches.GetMemoryLevel(false);
    EXPECT_GT(caches.GetInitialMemoryAvailKB(), 0);
    // After start-up, 20 MB lies between the thresholds of 13 and 25 MB and gives level 1. The
    // start-up thresholds would give 4 for 512 MB and 0 for 20 MB, so 1 proves that the signal
    // arrived.
    caches.ForceMemory(512 * kMB, 20 * kMB);
    GetKIVUtilGlobals()->SignalStartupFinished();
    EXPECT_EQ(caches.GetMemoryLevel(false), 1);
}

TEST(CacheManager, IntervalsNest) {
    Inbox inbox(*GetLogMgr(), eLogPublisherPerformance);
    CKivCacheMgr caches;
    caches.LogPerfInterval(EPerfEnd, "nothing to end", nullptr);
    caches.LogPerfInterval(EPerfBegin, "A", "100%");
    caches.LogPerfInterval(EPerfBegin, nullptr, "B");
    AdvanceClock(3000);
    caches.LogPerfInterval(7, "no such action", nullptr);
    caches.LogPerfInterval(EPerfEnd, "B", nullptr);
    AdvanceClock(2000);
    caches.LogPerfInterval(EPerfEnd, "A", nullptr);

    const Lines lines = inbox.Take();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "[MS]  [MS]  [KB]      [KB]   [Functions]" + Padded("", 70));
    EXPECT_EQ(lines[1], Padded("", 29) + "+" + Padded("A (100%)", 70));
    EXPECT_EQ(lines[2], Padded("", 31) + "+" + Padded(" (B)", 70));
    EXPECT_TRUE(lines[3].ends_with("  -" + Padded("B", 70))) << lines[3];
    EXPECT_TRUE(lines[4].ends_with("-" + Padded("A", 70))) << lines[4];
    // The first column is the whole time of an interval, the second the part spent in intervals
    // nested inside it. B holds none and shows 0; A shows at least 5000 with B's time beside it.
    // Real time passes on top of the advanced clock, hence the lower bounds.
    const int inner = std::stoi(lines[3]);
    EXPECT_GE(inner, 3000);
    EXPECT_EQ(lines[3].substr(6, 6), "0     ");
    EXPECT_GE(std::stoi(lines[4]), inner + 2000);
    EXPECT_EQ(std::stoi(lines[4].substr(6)), inner);
}

TEST(CacheManager, AReportAsksTheHostAndIsStillMadeWhenIntervalsHaveStopped) {
    CKivCacheMgr caches;
    // Actions that log no interval still use up the allowance of calls. Delivery is awaited before
    // the Inbox opens, so that nothing from this loop is counted in it.
    for (int call = 0; call < 10000; ++call) caches.LogPerfInterval(7, nullptr, nullptr);
    AwaitDelivery(*GetLogMgr());
    Inbox inbox(*GetLogMgr(), eLogPublisherPerformance);
    caches.LogPerfInterval(EPerfBegin, "the last", nullptr);
    caches.LogPerfInterval(EPerfBegin, "one too many", nullptr);
    EXPECT_EQ(inbox.Take().size(), 1u);

    const KivMessageFunction answer = [](EMsgID, const CBDataBase* data) {
        const auto* question = static_cast<const CBDataNormal*>(data);
        // Only one cache gets an answer. The others stay at -1 and enter the total as such: 700
        // less 4 is the 696 expected below.
        if (question->m_value == EImageCache) question->m_answer = 700;
    };
    DKIV_RegisterCallbackListener(answer, EMsgCacheMemoryInUse);
    caches.LogPerfInterval(EPerfReport, "Map", "zoomed");
    DKIV_UnRegisterCallbackListener(answer);

    Lines lines = inbox.Take();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_LT(std::stoi(lines[10].substr(26)), 0) << "nothing was measured at first";
    // The figure depends on the machine, so only the 26 characters before it are compared.
    lines[10].resize(26);
    EXPECT_EQ(lines, (Lines{
                         "============= Map (zoomed) ==============",
                         "|Cache                    MemoryInUseKB       |",
                         "|---------------------------------------------|",
                         "|EGridCache               -1                  |",
                         "|EImageCache              700                 |",
                         "|EPolygonCache            -1                  |",
                         "|EImagePreloadCache       -1                  |",
                         "|ELinkCache               -1                  |",
                         "|---------------------------------------------|",
                         "|Cache In Use             696                 |",
                         "|Memory In Use            ",
                         "===============================================",
                     }));
}

}  // namespace
}  // namespace kiv::test
