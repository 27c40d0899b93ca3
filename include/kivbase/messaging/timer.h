/// @file
/// The timer that sends the host a user-interface event.
#pragma once

#include "kivbase/messaging/timer_async.h"
#include "kivbase/messaging/ui_event.h"

class KIVBASE_API KivTimer : public KivTimerAsync {
public:
    KivTimer(eKivEventType uiEvent, const char* name, uint32_t intervalMs, bool oneShot);
    KivTimer(eKivEventType uiEvent, int32_t param, const KIV_POINT& point, const char* name,
             uint32_t intervalMs, bool oneShot);

    void OnTimeout() override;

    /// Sends the event as `EMsgUIMessage` to the host's UI-message hook, on this thread.
    void ThrowUIMsg();

protected:
    ~KivTimer() override = default;

private:
    eKivEventType m_event;
    int32_t m_param;
    KIV_POINT m_point;
};
