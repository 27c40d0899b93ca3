/// @file
/// The switch that keeps a device's backlight on.
#pragma once

#include <atomic>

#include "kivbase/messaging/timer_async.h"

/// A timer that repeats every four seconds while the switch is on. It is there for hosts to derive from:
/// here the expiry and `TurnBacklightOn` do nothing.
class KIVBASE_API KivBacklight : public KivTimerAsync {
public:
    KivBacklight();

    /// Starts or stops the timer when the value changes.
    void KeepBacklightOn(bool on);

    void TurnBacklightOn() {}
    void OnTimeout() override {}

protected:
    ~KivBacklight() override;

private:
    std::atomic<bool> m_keepOn = false;
};
