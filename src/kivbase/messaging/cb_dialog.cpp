#include "kivbase/messaging/cb_dialog.h"

#include <algorithm>
#include <utility>

#include "kivbase/core/time_records.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/progress_info.h"
#include "kivbase/messaging/progress_manager.h"
#include "kivbase/text/private_copy.h"
#include "kivbase/text/wstring.h"

namespace {

auto Manager() {
    return kiv::UseManager(&KIVUtilGlobals::GetProgressMgr);
}

/// Runs `action` on the record under its manager's lock. Without either, answers the result type's zero; so
/// does a call that comes after a teardown has begun.
template <class Action>
auto WithRecord(ProgressInfo* record, Action action) {
    const StaticDataHolder::Visit visit(*GetKIVUtilGlobals());
    const ProgressMgr* manager = visit && record ? record->GetManager() : nullptr;
    if (!manager) return decltype(action(*record))();
    const kiv::LockGuard guard(*manager);
    return action(*record);
}

/// Changes the record and tells its observers, in one turn of the lock.
template <class Action>
void Change(ProgressInfo* record, ProgressBarMsg code, Action action) {
    WithRecord(record, [&](ProgressInfo& info) {
        action(info);
        info.NotifyObservers(code);
    });
}

ProgressInfo* NewRecord() {
    const auto manager = Manager();
    return manager ? manager->CreateEvent() : nullptr;
}

}  // namespace

CB_Dialog::CB_Dialog() : m_record(NewRecord()) {}

CB_Dialog::CB_Dialog(KivProgressFunction callback, int) : m_callback(callback), m_record(NewRecord()) {}

CB_Dialog::CB_Dialog(const char* name) {
    if (const auto manager = Manager()) m_record = manager->FindOrCreateEvent(name);
}

CB_Dialog::CB_Dialog(uint32_t id) {
    if (const auto manager = Manager()) m_record = manager->FindEvent(id);
}

CB_Dialog::CB_Dialog(const CB_Dialog& other) : CB_Dialog(&other) {}

CB_Dialog::CB_Dialog(const CB_Dialog* other) {
    if (other) *this = *other;
    if (!m_record) m_record = NewRecord();
}

CB_Dialog& CB_Dialog::operator=(const CB_Dialog& other) {
    if (this == &other) return *this;
    m_callback = other.m_callback;
    Adopt(WithRecord(other.m_record, [](ProgressInfo& info) {
        ++info.m_references;
        return &info;
    }));
    return *this;
}

CB_Dialog::~CB_Dialog() {
    Adopt(nullptr);
}

// A teardown lets go of its records after those that were let go before.
void CB_Dialog::Adopt(ProgressInfo* record) {
    ProgressInfo* old = std::exchange(m_record, record);
    if (!old) return;
    // Refused only while the teardown lets go of the records, to a thread that may not wait for it: the
    // record is then left to the operating system rather than touched as it is freed.
    const StaticDataHolder::Visit visit(*GetKIVUtilGlobals(), StaticDataHolder::Visit::Purpose::Release);
    if (visit) old->Release();
}

ProgressInfo* CB_Dialog::GetProgressInfo() const {
    return m_record && m_record->GetManager() ? m_record : nullptr;
}

void CB_Dialog::CallHost(ProgressBarMsg code, int value, const char* text) const {
    if (m_callback) m_callback(code, value, text);
}

void CB_Dialog::SetNumSteps(int steps) {
    if (steps < 1) return;
    Change(m_record, PBMsgSetNumSteps, [steps](ProgressInfo& info) {
        info.m_numSteps = steps;
        info.RestartAt(0);
    });
    CallHost(PBMsgResetPosition, 0);
    CallHost(PBMsgSetNumSteps, steps);
}

void CB_Dialog::IncNumSteps(int steps) {
    Change(m_record, PBMsgIncNumSteps, [steps](ProgressInfo& info) { info.ChangeNumSteps(steps); });
    CallHost(PBMsgIncNumSteps, steps);
}

void CB_Dialog::DecNumSteps(int steps) {
    Change(m_record, PBMsgDecNumSteps, [steps](ProgressInfo& info) { info.ChangeNumSteps(-int64_t{steps}); });
    CallHost(PBMsgDecNumSteps, steps);
}

void CB_Dialog::Step(uint32_t steps) {
    Change(m_record, PBMsgStep, [steps](ProgressInfo& info) {
        info.m_currentStep += std::min(steps, info.m_numSteps - info.m_currentStep);
    });
    CallHost(PBMsgStep, static_cast<int>(steps));
}

void CB_Dialog::ResetPosition(unsigned int position) {
    WithRecord(m_record, [position](ProgressInfo& info) {
        if (position > info.m_numSteps) return;
        info.RestartAt(position);
        info.NotifyObservers(PBMsgResetPosition);
    });
    CallHost(PBMsgResetPosition, static_cast<int>(position));
}

void CB_Dialog::Close() {
    const uint32_t steps = WithRecord(m_record, [](ProgressInfo& info) {
        info.NotifyObservers(PBMsgClose);
        info.m_currentStep = info.m_numSteps;
        return info.m_numSteps;
    });
    CallHost(PBMsgClose, static_cast<int>(steps));
}

void CB_Dialog::SetValue1(int value) {
    Change(m_record, PBMsgValue1, [value](ProgressInfo& info) { info.m_value1 = value; });
    CallHost(PBMsgValue1, value);
}

void CB_Dialog::SetValue2(int value) {
    Change(m_record, PBMsgValue2, [value](ProgressInfo& info) { info.m_value2 = value; });
    CallHost(PBMsgValue2, value);
}

void CB_Dialog::SetLine(ProgressBarMsg line, const KIVustring& text) {
    Change(m_record, line,
           [&](ProgressInfo& info) { info.m_lines[line - PBMsgLine1] = kiv::PrivateCopy(text); });
    CallHost(line, 0, text.c_str());
}

KIVustring CB_Dialog::GetLine(ProgressBarMsg line) const {
    return WithRecord(
        m_record, [line](ProgressInfo& info) { return kiv::PrivateCopy(info.m_lines[line - PBMsgLine1]); });
}

void CB_Dialog::MessageLine1() {
    SetLine(PBMsgLine1, KIVustring());
}

void CB_Dialog::MessageLine2() {
    SetLine(PBMsgLine2, KIVustring());
}

void CB_Dialog::MessageLine3() {
    SetLine(PBMsgLine3, KIVustring());
}

void CB_Dialog::MessageLine1(const KIVustring& text) {
    SetLine(PBMsgLine1, text);
}

void CB_Dialog::MessageLine2(const KIVustring& text) {
    SetLine(PBMsgLine2, text);
}

void CB_Dialog::MessageLine3(const KIVustring& text) {
    SetLine(PBMsgLine3, text);
}

void CB_Dialog::MessageLine1(const KIVwstring& text) {
    SetLine(PBMsgLine1, text.uString());
}

void CB_Dialog::MessageLine2(const KIVwstring& text) {
    SetLine(PBMsgLine2, text.uString());
}

void CB_Dialog::MessageLine3(const KIVwstring& text) {
    SetLine(PBMsgLine3, text.uString());
}

KIVustring CB_Dialog::GetMessageLine1() const {
    return GetLine(PBMsgLine1);
}

KIVustring CB_Dialog::GetMessageLine2() const {
    return GetLine(PBMsgLine2);
}

KIVustring CB_Dialog::GetMessageLine3() const {
    return GetLine(PBMsgLine3);
}

KIVustring CB_Dialog::GetName() const {
    return WithRecord(m_record, [](ProgressInfo& info) { return kiv::PrivateCopy(info.m_name); });
}

uint32_t CB_Dialog::GetEventID() const {
    const ProgressInfo* info = GetProgressInfo();
    return info ? info->m_id : kKivNoProgressID;
}

int CB_Dialog::GetNumSteps() const {
    return WithRecord(m_record, [](ProgressInfo& info) { return static_cast<int>(info.m_numSteps); });
}

int CB_Dialog::GetCurrStep() const {
    return WithRecord(m_record, [](ProgressInfo& info) { return static_cast<int>(info.m_currentStep); });
}

int CB_Dialog::GetValue1() const {
    return WithRecord(m_record, [](ProgressInfo& info) { return info.m_value1; });
}

int CB_Dialog::GetValue2() const {
    return WithRecord(m_record, [](ProgressInfo& info) { return info.m_value2; });
}

unsigned int CB_Dialog::GetPercentComplete() const {
    return WithRecord(m_record, [](ProgressInfo& info) { return info.PercentComplete(); });
}

uint32_t CB_Dialog::GetCurrEventStartMarker() const {
    return WithRecord(m_record, [](ProgressInfo& info) { return info.m_startStep; });
}

KIV_FILETIME CB_Dialog::GetEventStartTime() const {
    return kiv::ToFileTime(WithRecord(m_record, [](ProgressInfo& info) { return info.m_startTime; }));
}

void CB_Dialog::UpdateTimeStats() {
    WithRecord(m_record, [](ProgressInfo& info) { info.UpdateEstimate(); });
}

uint32_t CB_Dialog::GetSecondsRemaining() const {
    return WithRecord(m_record, [](ProgressInfo& info) { return info.m_secondsRemaining; });
}

void CB_Dialog::Cancel() {
    Change(m_record, PBMsgCancel, [](ProgressInfo& info) {
        info.m_cancelled = true;
        info.m_running.SignalEvent(true);
    });
    CallHost(PBMsgCancel);
}

void CB_Dialog::ClearCancelFlag() {
    WithRecord(m_record, [](ProgressInfo& info) { info.m_cancelled = false; });
}

bool CB_Dialog::Is_Cancelled() const {
    if (m_callback) return m_callback(PBMsgQueryCancel, 0, nullptr) != 0;
    const ProgressInfo* info = GetProgressInfo();
    return info && info->m_cancelled;
}

void CB_Dialog::Pause() {
    WithRecord(m_record, [](ProgressInfo& info) { info.m_running.ClearEvent(); });
}

void CB_Dialog::Unpause() {
    WithRecord(m_record, [](ProgressInfo& info) { info.m_running.SignalEvent(true); });
}

bool CB_Dialog::Is_Paused() const {
    const ProgressInfo* info = GetProgressInfo();
    return info && info->m_running.WaitForEvent(0) == kKivWaitTimedOut;
}

bool CB_Dialog::CanRun(uint32_t timeoutMs) const {
    if (Is_Cancelled()) return false;
    const ProgressInfo* info = GetProgressInfo();
    const bool paused = info && info->m_running.WaitForEvent(timeoutMs) == kKivWaitTimedOut;
    return !Is_Cancelled() && !(paused && timeoutMs == 0);
}

void CB_Dialog::AddObserver(ProgressObserver* observer) {
    if (observer) WithRecord(m_record, [observer](ProgressInfo& info) { info.m_observers.Add(observer); });
}

bool CB_Dialog::RemoveObserver(ProgressObserver* observer) {
    return observer &&
           WithRecord(m_record, [observer](ProgressInfo& info) { return info.RemoveObserver(observer); });
}

void CB_Dialog::ForceUpdate() {
    WithRecord(m_record, [](ProgressInfo& info) { info.ForceUpdate(); });
}

void CB_Dialog::AddChild(CB_Dialog& child) {
    if (ProgressInfo* record = child.GetProgressInfo()) {
        WithRecord(m_record, [record](ProgressInfo& info) { info.AddChild(*record); });
    }
}
