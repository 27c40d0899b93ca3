/// @file
/// The kinds of object that a host derives from the libraries' classes.
#pragma once

#include <atomic>
#include <memory>

#include "kivbase/kivbase.h"

namespace kiv::test {

inline constexpr EMsgID kHostMessage{100};
inline constexpr EMsgID kResultsMessage{101};

class CountingListener : public CallbackListener {
public:
    // Registers in the body, when the counter already exists, so that no message can arrive at a
    // half-built object.
    CountingListener() : CallbackListener(RegisterLater{}, &kHostMessage, 1, 0) { Register(); }
    // Has to happen in this destructor: later the counter is gone and OnCallback is no longer this
    // class's.
    ~CountingListener() override { UnregisterAndWait(); }
    void OnCallback(EMsgID, const CBDataBase*) override { ++calls; }

    // Atomic, so that messages may arrive on another thread while a test reads the count.
    std::atomic<int> calls = 0;
};

struct CountingObserver : ProgressObserver {
    void OnProgressChanged(ProgressBarMsg) override { ++changes; }
    void ForceUpdate() override {}

    int changes = 0;
};

struct CountingTimer : KivTimerAsync {
    CountingTimer() : KivTimerAsync("counting", 1, false) {}
    void OnTimeout() override { ++expiries; }

    std::atomic<int> expiries = 0;
};

struct TimerReleaser {
    // Stops the timer before giving up the reference, and leaves deletion to the reference count
    // instead of calling delete.
    void operator()(KivTimerAsync* timer) const {
        timer->Stop();
        timer->Unref();
    }
};

using OwnedTimer = std::unique_ptr<CountingTimer, TimerReleaser>;

/// A search box whose one source finds whatever was typed.
class SearchBox {
public:
    SearchBox() { m_handle.GetSourceAdder().AddSource(&m_source); }

    bool Finds(const char* input) {
        m_handle.StartSearch(input, true);
        // With no result the pointer is null and the answer is false.
        const TypeAheadResult* result = m_handle.GetResult(0, kTypeAheadNoSync);
        return result && result->GetDisplayString() == input;
    }

    TypeAheadSearchHandle* operator->() { return &m_handle; }

private:
    struct Echo : TTypeAheadSource<KIVustring> {
        Echo() : TTypeAheadSource(TypeAheadSourceID{1}) {}
        void Search(const KIVustring& input) override { AddResult(input, "", 0, "", false); }
    };

    // Declared before the handle, which is given its address, so that it is destroyed after the
    // handle.
    Echo m_source;
    TypeAheadSearchHandle m_handle{kResultsMessage, kSearchAsync};
};

}  // namespace kiv::test
