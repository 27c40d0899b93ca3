#include "kivbase/messaging/timer.h"

#include "kivbase/messaging/callback_data.h"
#include "kivbase/messaging/callbacks.h"

KivTimer::KivTimer(eKivEventType uiEvent, const char* name, uint32_t intervalMs, bool oneShot)
    : KivTimer(uiEvent, 0, KIV_POINT{}, name, intervalMs, oneShot) {}

KivTimer::KivTimer(eKivEventType uiEvent, int32_t param, const KIV_POINT& point, const char* name,
                   uint32_t intervalMs, bool oneShot)
    : KivTimerAsync(name, intervalMs, oneShot), m_event(uiEvent), m_param(param), m_point(point) {}

void KivTimer::OnTimeout() {
    ThrowUIMsg();
}

void KivTimer::ThrowUIMsg() {
    const CBDataUIMsg data(m_event, m_param, m_point);
    DKIV_InvokeCallback(EMsgUIMessage, &data);
}
