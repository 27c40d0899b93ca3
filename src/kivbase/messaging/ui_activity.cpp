#include "kivbase/messaging/ui_activity.h"

#include <string_view>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/callback_manager.h"

namespace {

constexpr int kScheduled = 1;
constexpr int kNotScheduled = -1;

}  // namespace

CKivUIActivity::CKivUIActivity(const char* name, bool allowSynchronous)
    : NavaroUIMsg(kKivUIActivityMsg), m_name(name ? name : ""), m_allowSynchronous(allowSynchronous) {}

bool CKivUIActivity::operator==(const NavaroUIMsg& other) const {
    const auto* activity = dynamic_cast<const CKivUIActivity*>(&other);
    return activity && NavaroUIMsg::operator==(other) && std::string_view(m_name) == activity->m_name;
}

int ScheduleUIActivity(CKivUIActivity* activity, bool synchronous, uint32_t timeoutMs) {
    if (!activity) return kNotScheduled;
    bool managed = false;
    CallbackMgr::ActivityHook hook = nullptr;
    if (const auto manager = kiv::UseManager(&KIVUtilGlobals::GetCallbackMgr)) {
        managed = true;
        hook = manager->GetUIActivityCallback();
    }
    if (!managed) return kNotScheduled;
    if (!hook) {
        activity->Unref();
        return kNotScheduled;
    }
    if (!synchronous) {
        hook(activity);
        return kScheduled;
    }
    // The host may release its reference before the wait has begun.
    const TLocker<CBaseLockable> keepAlive(activity);
    hook(activity);
    return activity->WaitForCompletion(timeoutMs);
}
