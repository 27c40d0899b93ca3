/// @file
/// Giving the libraries' threads work that is still under way when the host ends.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "host.h"
#include "kivbase/messaging/timer_async.h"
#include "kivbase/text/ustring.h"
#include "kivbase/typeahead/search_handle.h"
#include "kivbase/typeahead/typed_result.h"

namespace kiv::test {

inline std::atomic<int> g_expiries;

class LoggingTimer : public KivTimerAsync {
public:
    explicit LoggingTimer(uint32_t intervalMs) : KivTimerAsync("host", intervalMs, false) {}

    void OnTimeout() override {
        Log_Publish(eLogPublisherGeneral, eLogLevelInfo, "host", 1, KIVustring::itoa(++g_expiries).c_str());
    }
};

/// Finds its one entry in every search, after a preload that takes a moment.
class SlowSource : public TTypeAheadSource<KIVustring> {
public:
    SlowSource() : TTypeAheadSource(TypeAheadSourceID{1}) {}
    bool HasPreload() const override { return true; }

private:
    bool Preload() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    void Search(const KIVustring&) override { AddResult(KIVustring("Main St"), "", 0, "", false); }
};

inline std::atomic<int> g_searches;

/// Searches, waiting for each, on a thread of its own until the process ends.
inline void KeepTypingAhead() {
    std::thread([] {
        static auto* handle = new TypeAheadSearchHandle(EMsgID{130}, kSearchAsync);
        handle->GetSourceAdder().AddSource(new SlowSource);
        for (;;) {
            handle->StartSearch(KIVustring("Main"), g_searches % 2 == 0);
            ++g_searches;
        }
    }).detach();
    while (g_searches == 0) std::this_thread::yield();
}

/// One timer fires all the time. The other is due in a day, so an exit that waited for it would hang.
inline void KeepWorkersBusy() {
    constexpr uint32_t kDayMs = 86'400'000;
    static LoggingTimer* volatile timers[] = {new LoggingTimer(1), new LoggingTimer(kDayMs)};
    for (LoggingTimer* timer : timers) timer->Start();
    while (g_expiries == 0) std::this_thread::yield();
    KeepTypingAhead();
    QueueLogLines(Log_CreateDedicatedFileLogger, Log_Publish);
}

}  // namespace kiv::test
