/*
 * Divides the device's memory among five caches and logs how long operations take and what memory
 * they use. The available memory, forced or measured, selects a level, and the level selects the
 * percentages from which the budgets are worked out. While the manager is starting up, the first
 * result is kept; later calls calculate afresh unless they ask for the stored one. The performance
 * log keeps its open intervals as a stack, so begins and ends must nest. Both halves meet in the
 * first availability figure, against which a report measures the memory in use.
 */
#include <algorithm>
#include <cstdio>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/cache_manager.h"
#include "kivbase/messaging/callback_data.h"
#include "kivbase/messaging/callbacks.h"
#include "kivbase/messaging/log_line.h"
#include "kivbase/system/clock.h"
#include "kivbase/system/system_mgr.h"

#define KIV_LOG_PERF(...) KIV_LOG(eLogPublisherPerformance, eLogLevelInfo, __VA_ARGS__)

namespace {

constexpr int kLevelCount = 5;
constexpr int kKBPerMB = 1024;

struct CachePolicy {
    const char* name;
    std::array<int, kLevelCount> percentByLevel;  ///< Of the spendable memory.
    int capMB;
};

// Indexed by cache number, as the budgets are. At each level the five shares add up to 100, for
// instance 35 + 30 + 5 + 10 + 20 at level 0, so a change to one share needs a matching change to
// another.
constexpr std::array<CachePolicy, CKivCacheMgr::kCacheCount> kPolicies{{
    {"EGridCache", {35, 40, 65, 70, 70}, 70},
    {"EImageCache", {30, 30, 15, 10, 8}, 10},
    {"EPolygonCache", {5, 5, 5, 4, 2}, 5},
    {"EImagePreloadCache", {10, 5, 5, 5, 5}, 5},
    {"ELinkCache", {20, 20, 10, 11, 15}, 20},
}};

/// The available megabytes at which levels 1 to 4 begin.
constexpr std::array kStartupThresholdsMB{23, 35, 100, 300};
// Lower than at startup, so the same memory can reach a higher level: 30 MB is level 1 during
// startup and level 2 afterwards.
constexpr std::array kLaterThresholdsMB{13, 25, 64, 200};

/// How much of the available memory the caches and the baseline may use together.
constexpr std::array<int, kLevelCount> kUsablePercentByLevel{50, 50, 50, 70, 80};

constexpr int kFrameBuffers = 2;
constexpr int kApplicationKB = 11264;

constexpr int kMaxIntervalCalls = 10001;
// The widths of the four figures that end an interval's line, 6 + 6 + 10 + 7. A begin line has no
// figures and pads by this much, so that its label lines up with the end line's.
constexpr int kFigureColumns = 29;
constexpr int kIndentColumns = 2;
constexpr int32_t kNoAnswer = -1;
constexpr const char* kTableRule = "|---------------------------------------------|";

// Zero when there is no system manager, which leads to level 0 and leaves nothing to spend.
double MeasureAvailableKB() {
    double physicalKB = 0;
    double virtualKB = 0;
    double diskKB = 0;
    if (const auto system = kiv::UseManager(&KIVUtilGlobals::GetSystemMgr))
        system->GetMemoryStatus(&physicalKB, &virtualKB, &diskKB, "\\");
    return physicalKB;
}

/// In single precision and cut toward zero, so that budgets are the same everywhere.
int64_t PercentOf(int percent, int64_t amount) {
    return static_cast<int64_t>(static_cast<float>(percent) / 100.0F * static_cast<float>(amount));
}

// The answer comes back in the question object itself, so it is read after the callback has been
// invoked.
int32_t AskMemoryInUseKB(int cache) {
    const CBDataNormal question(cache, KIVwstring(), kNoAnswer);
    DKIV_InvokeCallback(EMsgCacheMemoryInUse, &question);
    return question.m_answer;
}

}  // namespace

void CKivCacheMgr::InitDeviceSpecs(int width, int height, int bytesPerPixel, int, int) {
    m_displayWidth = width;
    m_displayHeight = height;
    m_bytesPerPixel = bytesPerPixel;
}

void CKivCacheMgr::ForceMemory(int32_t startupKB, int32_t laterKB) {
    // A stored zero means "measure instead", so the two values are taken together or not at all.
    if (startupKB == 0 || laterKB == 0) return;
    m_forcedStartupKB = startupKB;
    m_forcedLaterKB = laterKB;
}

int CKivCacheMgr::GetBaselineMemoryReqKB() const {
    // At 320 x 240 with 2 bytes per pixel, one buffer is 153,600 bytes; two make 300 KB, and with
    // the application's share the baseline is 11,564 KB.
    const uint32_t bytes = static_cast<uint32_t>(m_bytesPerPixel) * m_displayHeight * m_displayWidth;
    return (static_cast<int32_t>(bytes * kFrameBuffers) >> 10) + kApplicationKB;
}

int CKivCacheMgr::GetMemoryLevel(bool useStored) {
    // The stored level may still be kNoLevel if nothing has calculated one. ResizeCaches works out
    // a level of its own and does not store it here.
    if (useStored || (m_startingUp && m_memoryLevel != kNoLevel)) return m_memoryLevel;
    KivLong availableKB = 0;
    m_memoryLevel = CalculateMemoryLevel(availableKB);
    return m_memoryLevel;
}

int CKivCacheMgr::CalculateMemoryLevel(KivLong& availableKB) {
    const int32_t forcedKB = m_startingUp ? m_forcedStartupKB : m_forcedLaterKB;
    const double measuredKB = forcedKB != 0 ? forcedKB : MeasureAvailableKB();
    availableKB = static_cast<KivLong>(std::min<double>(measuredKB, INT32_MAX));
    // Keeps the first figure that is not zero, forced or measured, as the reference for "Memory In
    // Use" in the reports.
    if (m_initialAvailableKB == 0) m_initialAvailableKB = availableKB;

    const auto& thresholds = m_startingUp ? kStartupThresholdsMB : kLaterThresholdsMB;
    // A value equal to a threshold already belongs to the higher level: exactly 23 MB during
    // startup gives level 1, anything less gives level 0.
    const auto* firstAbove = std::upper_bound(thresholds.begin(), thresholds.end(), measuredKB / kKBPerMB);
    return static_cast<int>(firstAbove - thresholds.begin());
}

void CKivCacheMgr::ResizeCaches() {
    KivLong availableKB = 0;
    const int level = CalculateMemoryLevel(availableKB);
    m_sized = true;

    // With 81,920 KB during startup the level is 2, so half, 40,960 KB, is usable. Less a baseline
    // of 11,564 KB that leaves 29,396 KB, of which the grid cache's 65 percent is 19,107 KB, well
    // below its cap of 71,680 KB.
    const int64_t spendableKB =
        PercentOf(kUsablePercentByLevel[level], availableKB) - GetBaselineMemoryReqKB();
    // The budgets keep their previous values when the baseline takes everything. The sized flag is
    // already set, so startup does not try again.
    if (spendableKB <= 0) return;
    for (int cache = 0; cache < kCacheCount; ++cache) {
        const CachePolicy& policy = kPolicies[cache];
        const int64_t shareKB = PercentOf(policy.percentByLevel[level], spendableKB);
        m_budgetsKB[cache] = static_cast<int>(std::min<int64_t>(shareKB, policy.capMB * kKBPerMB));
    }
}

int CKivCacheMgr::GetCacheSizeKB(EKivCache cache, bool useStored) {
    if (!useStored && !(m_startingUp && m_sized)) ResizeCaches();
    return cache >= 0 && cache < kCacheCount ? m_budgetsKB[cache] : 0;
}

void CKivCacheMgr::LogPerfInterval(int action, const char* name, const char* text) {
    if (m_perfCalls == 0) {
        KIV_LOG_PERF("%-6s%-6s%-10s%-7s%-10s%-70s", "[MS]", "[MS]", "[KB]", "[KB]", "[Functions]", "");
    }
    // Once the limit is reached, begins and ends are both dropped, while reports still get
    // through.
    if (m_perfCalls < kMaxIntervalCalls) {
        ++m_perfCalls;
    } else if (action != EPerfReport) {
        return;
    }
    const uint32_t now = TIME_GetTickCount();
    const double availableKB = MeasureAvailableKB();

    char label[LogDataMsg::kMaxStringsLength];
    // Without a text the format has one placeholder, and printf ignores the surplus argument. A
    // long label is cut to the buffer.
    std::snprintf(label, sizeof label, text ? "%s (%s)" : "%s", name ? name : "", text);
    switch (action) {
        case EPerfBegin: return BeginInterval(label, now, availableKB);
        case EPerfEnd: return EndInterval(label, now, availableKB);
        case EPerfReport: return ReportMemory(label, availableKB);
        default: return;
    }
}

void CKivCacheMgr::BeginInterval(const char* label, uint32_t now, double availableKB) {
    const int indent = kIndentColumns * static_cast<int>(m_intervals.Count());
    m_intervals.Add({now, 0, availableKB});
    KIV_LOG_PERF("%-*s%c%-70s", kFigureColumns + indent, "", '+', label);
}

void CKivCacheMgr::EndInterval(const char* label, uint32_t now, double availableKB) {
    // An end without a begin is ignored. The label is not compared with that of the begin, so a
    // missing end shifts the pairing of those that follow.
    if (m_intervals.Count() == 0) return;
    const uint32_t depth = m_intervals.Count() - 1;
    const Interval ended = m_intervals[depth];
    // Unsigned, so a tick counter that wraps does no harm: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const uint32_t elapsedMs = now - ended.startTick;
    m_intervals.SetCount(depth);
    // The enclosing interval gathers the whole time of its direct children. One of 50 ms around
    // two of 20 and 10 ms shows 50 and 30, so 20 ms were its own.
    if (depth > 0) m_intervals[depth - 1].innerMs += elapsedMs;

    KIV_LOG_PERF("%-6d%-6d%-10.0f%-7.0f%-*s%c%-70s", elapsedMs, ended.innerMs, availableKB,
                 availableKB - ended.availableKB, kIndentColumns * static_cast<int>(depth), "", '-', label);
}

void CKivCacheMgr::ReportMemory(const char* label, double availableKB) const {
    KIV_LOG_PERF("============= %s ==============", label);
    KIV_LOG_PERF("|%-25s%-20s|", "Cache", "MemoryInUseKB");
    KIV_LOG_PERF("%s", kTableRule);
    uint32_t sumKB = 0;
    for (int cache = 0; cache < kCacheCount; ++cache) {
        const int32_t inUseKB = AskMemoryInUseKB(cache);
        sumKB += inUseKB;
        KIV_LOG_PERF("|%-25s%-20d|", kPolicies[cache].name, inUseKB);
    }
    KIV_LOG_PERF("%s", kTableRule);
    KIV_LOG_PERF("|%-25s%-20d|", "Cache In Use", static_cast<int32_t>(sumKB));
    // The drop in available memory since the first figure, and so independent of the sum of the
    // caches above.
    KIV_LOG_PERF("|%-25s%-20lld|", "Memory In Use",
                 static_cast<long long>(m_initialAvailableKB - availableKB));
    KIV_LOG_PERF("===============================================");
}
