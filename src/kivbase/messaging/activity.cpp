#include "kivbase/messaging/activity.h"

CKivActivity::CKivActivity(KivLong initialRefs)
    : TLockable(initialRefs), m_completed(/*manualReset=*/false, nullptr) {}

void CKivActivity::Completed(bool) {
    m_completed.SignalEvent(true);
}

int CKivActivity::WaitForCompletion(KivULong ms) {
    return m_completed.WaitForEvent(ms);
}
