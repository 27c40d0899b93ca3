#include "kivbase/messaging/activity.h"

CKivActivity::CKivActivity(int32_t initialRefs)
    : TLockable(initialRefs), m_completed(/*manualReset=*/false, nullptr) {}

void CKivActivity::Completed(bool) {
    m_completed.SignalEvent(true);
}

int CKivActivity::WaitForCompletion(uint32_t ms) {
    return m_completed.WaitForEvent(ms);
}
