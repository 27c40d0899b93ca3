/// @file
/// The state of one long operation, shared by the `CB_Dialog` handles that name it.
#pragma once

#include <array>
#include <atomic>

#include "kivbase/core/locks.h"
#include "kivbase/core/vector.h"
#include "kivbase/messaging/progress_observer.h"
#include "kivbase/text/ustring.h"

class ProgressMgr;

/// Records come from `ProgressMgr` and change through handles. Call their members under the manager's lock.
class KIVBASE_API ProgressInfo : public ProgressObserver {
public:
    ProgressInfo(const KIVustring& name, uint32_t id);

    /// Releases the children.
    ~ProgressInfo() override;

    /// A child changed: passes on what moves the percentage. A child's close counts as a step.
    void OnProgressChanged(ProgressBarMsg msg) override;

    void ForceUpdate() override;

    /// Tells the observers in the order in which they were added.
    void NotifyObservers(ProgressBarMsg msg);

    /// The manager that lists the record; null once that is gone. Needs no lock.
    ProgressMgr* GetManager() const { return m_manager; }

private:
    friend class CB_Dialog;
    friend class ProgressMgr;

    static constexpr size_t kLineCount = 3;

    /// Gives up one reference. The caller need not hold the lock, and the manager may be gone.
    void Release();
    void ReleaseChildren();

    /// The manager is going. Ends a pause, and forgets the observers, which can no longer leave.
    void Retire();

    template <class Call>
    void ForEachObserver(Call call);
    bool RemoveObserver(const ProgressObserver* observer);
    void CloseObserverGaps();

    void AddChild(ProgressInfo& child);
    bool IsOrContains(const ProgressInfo& other) const;
    unsigned int PercentComplete() const;

    void ChangeNumSteps(int64_t change);
    void RestartAt(uint32_t step);
    void UpdateEstimate();
    void GetTimeLeftForAction(uint64_t now);

    std::atomic<ProgressMgr*> m_manager = nullptr;
    KIVustring m_name;
    TVector<ProgressObserver*> m_observers;  ///< One removed during a notification leaves a null gap.
    uint32_t m_notificationDepth = 0;
    uint32_t m_numSteps = 1;
    int32_t m_value1 = 0;
    int32_t m_value2 = 0;
    std::array<KIVustring, kLineCount> m_lines;
    uint64_t m_estimateTime = 0;  ///< This and the next are file times: UTC, in units of 100 ns.
    uint64_t m_startTime = 0;
    uint32_t m_startStep = 0;
    uint32_t m_secondsRemaining = 0;
    std::atomic<bool> m_cancelled = false;
    uint32_t m_currentStep = 0;
    std::atomic<int32_t> m_references = 1;
    uint32_t m_id;
    event m_running;                    ///< Clear while paused.
    TVector<ProgressInfo*> m_children;  ///< With a reference to each.
};
