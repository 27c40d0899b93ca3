/// @file
/// Giving the libraries' threads work that is still under way when the host ends.
#pragma once

#include <atomic>
#include <thread>

#include "host.h"
#include "kivbase/messaging/timer_async.h"
#include "kivbase/text/ustring.h"

namespace kiv::test {

inline std::atomic<int> g_expiries;

class LoggingTimer : public KivTimerAsync {
public:
    explicit LoggingTimer(uint32_t intervalMs) : KivTimerAsync("host", intervalMs, false) {}

    void OnTimeout() override {
        Log_Publish(eLogPublisherGeneral, eLogLevelInfo, "host", 1, KIVustring::itoa(++g_expiries).c_str());
    }
};

/// One timer fires all the time. The other is due in a day, so an exit that waited for it would hang.
inline void KeepWorkersBusy() {
    constexpr uint32_t kDayMs = 86'400'000;
    static LoggingTimer* volatile timers[] = {new LoggingTimer(1), new LoggingTimer(kDayMs)};
    for (LoggingTimer* timer : timers) timer->Start();
    while (g_expiries == 0) std::this_thread::yield();
    QueueLogLines(Log_CreateDedicatedFileLogger, Log_Publish);
}

}  // namespace kiv::test
