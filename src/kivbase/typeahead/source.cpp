/*
 * Runs a source's preload and search, one at a time, and passes its notices to the observer. The
 * state goes from NotLoaded through Loading to Loaded, and a search is refused until it is Loaded.
 * Both runs need a Turn, which also lends the source the runner's progress.
 */
#include "kivbase/typeahead/source.h"

#include "kivbase/os/thread.h"

namespace {

constexpr uint32_t kTurnPollMs = 1;

}  // namespace

/// The right to run the source, which meanwhile sees the runner's progress. After a change of data a preload
/// may come while the old search is still running; it waits for its turn unless it is cancelled.
class TypeAheadSource::Turn {
public:
    Turn(TypeAheadSource& source, const CB_Dialog& progress) : m_source(source) {
        while (!source.m_turnLock.TryLock()) {
            if (progress.Is_Cancelled()) return;
            kiv::os::SleepMs(kTurnPollMs);
        }
        m_taken = true;
        source.m_progress = progress;
    }

    ~Turn() {
        if (!m_taken) return;
        // Reset before the lock is released, or it could overwrite the next runner's progress.
        m_source.m_progress = CB_Dialog("");
        m_source.m_turnLock.Exit();
    }

    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

    bool Taken() const { return m_taken; }

private:
    TypeAheadSource& m_source;
    bool m_taken = false;
};

TypeAheadSource::~TypeAheadSource() = default;

bool TypeAheadSource::DoPreload(CB_Dialog& progress) {
    if (IsPreloaded()) return false;
    if (!HasPreload()) {
        // Marked as loaded so that DoSearch accepts it, though the result is false because nothing
        // was loaded.
        m_state = State::Loaded;
        return false;
    }
    const Turn turn(*this, progress);
    // Checked again, since another thread may have finished the preload during the wait.
    if (!turn.Taken() || IsPreloaded()) return false;

    State expected = State::Loading;
    m_state = expected;
    const bool loaded = Preload();
    // If the state left Loading while Preload ran, the exchange fails, that newer state stands and
    // the preload does not count as done.
    return m_state.compare_exchange_strong(expected, loaded ? State::Loaded : State::NotLoaded) && loaded;
}

bool TypeAheadSource::DoSearch(const KIVustring& input, bool prepare, CB_Dialog& progress) {
    if (!IsPreloaded()) return false;
    {
        const Turn turn(*this, progress);
        if (!turn.Taken()) return false;
        if (prepare) {
            PrepareSearch(input);
        } else {
            Search(input);
        }
    }
    // Sends any message held back, after the turn has ended, so the host's callback does not run
    // under the turn lock.
    DeferSync(false);
    return true;
}

void TypeAheadSource::ClearPreloadFlag() {
    // Only Loaded is reset; a preload in progress keeps its state.
    State expected = State::Loaded;
    m_state.compare_exchange_strong(expected, State::NotLoaded);
}

void TypeAheadSource::DeferSync(bool defer) {
    if (TypeAheadSourceObserver* observer = m_observer) observer->DeferSync(defer);
}

void TypeAheadSource::OnDataChanged(bool flush) {
    if (TypeAheadSourceObserver* observer = m_observer) observer->OnDataChanged(this, flush);
}
