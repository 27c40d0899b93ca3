#include "kivbase/messaging/progress_info.h"

#include <algorithm>

#include "kivbase/messaging/progress_manager.h"
#include "kivbase/system/clock.h"
#include "kivbase/text/private_copy.h"

namespace {

constexpr int32_t kSecondsBetweenEstimates = 2;
constexpr double kPercent = 100;

uint64_t Now() {
    KIV_FILETIME now{};
    TIME_GetCurrentFileTime(now);
    return kiv::ToIntervals(now);
}

/// Whole seconds; 0 for a span that no operation lasts, such as one from a time that was never set.
int32_t SecondsBetween(uint64_t from, uint64_t to) {
    const int64_t seconds = static_cast<int64_t>(to - from) / kiv::kIntervalsPerSecond;
    return seconds < 0 || seconds > INT32_MAX ? 0 : static_cast<int32_t>(seconds);
}

}  // namespace

ProgressInfo::ProgressInfo(const KIVustring& name, uint32_t id) : m_name(kiv::PrivateCopy(name)), m_id(id) {
    m_running.SignalEvent(true);
}

ProgressInfo::~ProgressInfo() {
    ReleaseChildren();
}

void ProgressInfo::Release() {
    ProgressInfo* self = this;
    if (ProgressMgr* manager = m_manager) {
        manager->ReleaseEvent(self);
    } else if (--m_references == 0) {
        delete this;
    }
}

void ProgressInfo::ReleaseChildren() {
    for (ProgressInfo* child : m_children) {
        child->RemoveObserver(this);
        child->Release();
    }
    m_children.Empty();
}

void ProgressInfo::Retire() {
    m_manager = nullptr;
    m_observers.Empty();
    m_running.SignalEvent();
    ReleaseChildren();
}

void ProgressInfo::OnProgressChanged(ProgressBarMsg msg) {
    ++m_references;  // The change came through a child's handle, so an observer may drop this record's last.
    switch (msg) {
        case PBMsgStep:
        case PBMsgSetNumSteps:
        case PBMsgDecNumSteps:
        case PBMsgIncNumSteps:
        case PBMsgResetPosition: NotifyObservers(msg); break;
        case PBMsgClose: NotifyObservers(PBMsgStep); break;
        default: break;
    }
    Release();
}

/// Goes by index, because an observer may add and remove observers.
template <class Call>
void ProgressInfo::ForEachObserver(Call call) {
    ++m_notificationDepth;
    for (uint32_t i = 0; i < m_observers.Count(); ++i) {
        if (ProgressObserver* observer = m_observers[i]) call(*observer);
    }
    --m_notificationDepth;
    CloseObserverGaps();
}

void ProgressInfo::ForceUpdate() {
    ForEachObserver([](ProgressObserver& observer) { observer.ForceUpdate(); });
}

void ProgressInfo::NotifyObservers(ProgressBarMsg msg) {
    ForEachObserver([msg](ProgressObserver& observer) { observer.OnProgressChanged(msg); });
}

bool ProgressInfo::RemoveObserver(const ProgressObserver* observer) {
    bool found = false;
    for (ProgressObserver*& entry : m_observers) {
        if (entry != observer) continue;
        entry = nullptr;
        found = true;
    }
    CloseObserverGaps();
    return found;
}

void ProgressInfo::CloseObserverGaps() {
    if (m_notificationDepth > 0) return;
    m_observers.SetCount(std::remove(m_observers.begin(), m_observers.end(), nullptr) - m_observers.begin());
}

void ProgressInfo::AddChild(ProgressInfo& child) {
    if (child.IsOrContains(*this) || m_children.Add(&child) < 0) return;
    ++child.m_references;
    child.m_observers.Add(this);
}

bool ProgressInfo::IsOrContains(const ProgressInfo& other) const {
    return this == &other ||
           std::any_of(m_children.begin(), m_children.end(),
                       [&other](const ProgressInfo* child) { return child->IsOrContains(other); });
}

unsigned int ProgressInfo::PercentComplete() const {
    double done = m_currentStep;
    double total = m_numSteps;
    for (const ProgressInfo* child : m_children) {
        done += child->m_currentStep;
        total += child->m_numSteps;
    }
    return total == 0 ? 0 : static_cast<unsigned int>(done * kPercent / total);
}

void ProgressInfo::ChangeNumSteps(int64_t change) {
    m_numSteps = static_cast<uint32_t>(std::clamp<int64_t>(m_numSteps + change, 0, UINT32_MAX));
    m_currentStep = std::min(m_currentStep, m_numSteps);
}

void ProgressInfo::RestartAt(uint32_t step) {
    m_currentStep = m_startStep = step;
    m_startTime = m_estimateTime = Now();
    m_cancelled = false;
}

void ProgressInfo::UpdateEstimate() {
    const uint64_t now = Now();
    if (SecondsBetween(m_estimateTime, now) < kSecondsBetweenEstimates) return;
    m_estimateTime = now;
    GetTimeLeftForAction(now);
}

void ProgressInfo::GetTimeLeftForAction(uint64_t now) {
    const int32_t elapsed = SecondsBetween(m_startTime, now);
    if (elapsed < 1 || m_currentStep <= m_startStep) return;
    const double toDoPerDone =
        static_cast<double>(m_numSteps - m_currentStep) / (m_currentStep - m_startStep);
    m_secondsRemaining = static_cast<uint32_t>(std::min<double>(elapsed * toDoPerDone, UINT32_MAX));
}
