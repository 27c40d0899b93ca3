#include "kivbase/messaging/backlight.h"

namespace {

constexpr uint32_t kIntervalMs = 4000;

}  // namespace

KivBacklight::KivBacklight() : KivTimerAsync("Timer_KivBacklightFunc", kIntervalMs, /*oneShot=*/false) {}

KivBacklight::~KivBacklight() {
    Stop();
}

void KivBacklight::KeepBacklightOn(bool on) {
    if (m_keepOn.exchange(on) == on) return;
    if (on) {
        Start();
    } else {
        Stop();
    }
}
