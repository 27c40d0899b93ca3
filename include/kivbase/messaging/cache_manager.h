/// @file
/// How much memory the application's five data caches may use, and performance reports in the log.
#pragma once

#include <array>

#include "kivbase/core/heap.h"
#include "kivbase/core/vector.h"

enum EKivCache : int32_t { EGridCache, EImageCache, EPolygonCache, EImagePreloadCache, ELinkCache };

/// The actions of `CKivCacheMgr::LogPerfInterval`.
enum EKivPerfAction : int32_t { EPerfBegin, EPerfEnd, EPerfReport };

/// Derives a memory level, from 0 (little) to 4 (plenty), from the available physical memory, and each
/// cache's budget from the level. While the host starts up, the first level and the first budgets stay.
///
/// `GetCacheMgr` answers the library's instance. It has no lock: use it from one thread at a time.
class KIVBASE_API CKivCacheMgr : public KivHeapObject {
public:
    static constexpr int kCacheCount = 5;
    static constexpr int kNoLevel = -1;

    /// Ends the start-up phase.
    void SetStartupComplete() { m_startingUp = false; }

    /// Describes the display, which the baseline allows for. The last two values have no effect.
    void InitDeviceSpecs(int width, int height, int bytesPerPixel, int, int);

    /// From now on these figures take the place of measurements, during start-up and after it. Ignored when
    /// either is 0, so forcing cannot be switched off.
    void ForceMemory(int32_t startupKB, int32_t laterKB);

    /// What is set aside for the display and the application before the caches get anything.
    int GetBaselineMemoryReqKB() const;

    /// The first measurement; 0 before there is one.
    int GetInitialMemoryAvailKB() const { return m_initialAvailableKB; }

    /// With `useStored`, the level last stored, or `kNoLevel`. Otherwise measures and stores it.
    int GetMemoryLevel(bool useStored);

    /// Measures and recomputes the budgets. They stay as they are when nothing is left above the baseline.
    void ResizeCaches();

    /// A cache's budget, recomputed first unless `useStored`. 0 for a number that names no cache.
    int GetCacheSizeKB(EKivCache cache, bool useStored);

    /// Logs the beginning or the end of a timed interval, which may nest, or a table of the memory in each
    /// cache, which is asked for with `EMsgCacheMemoryInUse`. The label is "name (text)"; either may be
    /// null. After 10001 calls only reports are made.
    void LogPerfInterval(int action, const char* name, const char* text);

private:
    struct Interval {
        uint32_t startTick;
        uint32_t innerMs;  ///< Spent in finished inner intervals.
        double availableKB;
    };

    int CalculateMemoryLevel(KivLong& availableKB);
    void BeginInterval(const char* label, uint32_t now, double availableKB);
    void EndInterval(const char* label, uint32_t now, double availableKB);
    void ReportMemory(const char* label, double availableKB) const;

    bool m_startingUp = true;
    bool m_sized = false;
    int m_memoryLevel = kNoLevel;
    int m_initialAvailableKB = 0;
    int m_displayWidth = 800;
    int m_displayHeight = 800;
    int m_bytesPerPixel = 2;
    int32_t m_forcedStartupKB = 0;
    int32_t m_forcedLaterKB = 0;
    std::array<int, kCacheCount> m_budgetsKB{};
    int m_perfCalls = 0;
    TVector<Interval> m_intervals;
};
