// The life cycle of a holder. The rules are in the header; this file keeps them.
#include "kivbase/core/holder.h"

#include <algorithm>
#include <array>

#include "kivbase/core/composition.h"
#include "kivbase/os/process_exit.h"
#include "kivbase/os/thread.h"

namespace os = kiv::os;

StaticDataHolder::StaticDataHolder() = default;

StaticDataHolder::~StaticDataHolder() = default;

namespace {

constexpr uint32_t kVisitPollMs = 1;
constexpr uint32_t kStatePollMs = 1;

/// The innermost visit of this thread, whatever its holder.
thread_local const StaticDataHolder::Visit* t_innermostVisit = nullptr;

/// How many `Initialize` calls this thread is running.
thread_local int t_initializing = 0;

/// Set on the libraries' own workers: the holder whose teardown stops this thread, and that it is one.
thread_local const StaticDataHolder* t_stoppedBy = nullptr;
thread_local bool t_isLibraryWorker = false;

/// Whether this thread may sleep until another thread's teardown or set-up is over. A teardown may be
/// waiting for a visit of this thread, for a set-up that it runs, or for a worker.
bool MaySleep() {
    return !t_isLibraryWorker && t_initializing == 0 && !t_innermostVisit;
}

/// Holders that got a first reference while this thread held a holder's lock, and whose logs are to open.
class PendingLogs {
public:
    static constexpr size_t kCapacity = 16;

    /// Counts the reference calls that are under way on this thread; the outermost opens the logs.
    class Scope {
    public:
        Scope() { ++t_depth; }
        ~Scope() {
            if (--t_depth == 0) OpenAll();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    /// A holder beyond the capacity opens no log: its references are taken all the same.
    static void Add(StaticDataHolder* holder, std::atomic<int32_t>* logId) {
        if (t_count < kCapacity) t_pending[t_count++] = {holder, logId};
    }

private:
    struct Entry {
        StaticDataHolder* holder;
        std::atomic<int32_t>* logId;
    };

    static void OpenAll() {
        for (size_t index = 0; index < t_count; ++index) {
            *t_pending[index].logId = kiv::OpenDedicatedLog(t_pending[index].holder->Name());
        }
        t_count = 0;
    }

    static thread_local int t_depth;
    static thread_local size_t t_count;
    static thread_local std::array<Entry, kCapacity> t_pending;
};

thread_local int PendingLogs::t_depth = 0;
thread_local size_t PendingLogs::t_count = 0;
thread_local std::array<PendingLogs::Entry, PendingLogs::kCapacity> PendingLogs::t_pending{};

}  // namespace

void StaticDataHolder::MarkLibraryWorker(const StaticDataHolder* stoppedBy) {
    t_isLibraryWorker = true;
    t_stoppedBy = stoppedBy;
}

// Visits

StaticDataHolder::Visit::Visit(StaticDataHolder& holder, Purpose purpose)
    : m_holder(holder), m_byWorker(t_stoppedBy == &holder) {
    // Counted before the test, so that a teardown either sees this visit or refuses it.
    holder.CountVisit(m_byWorker, 1);
    if (holder.m_state.load() != State::SetUp) {
        holder.CountVisit(m_byWorker, -1);
        if (!holder.Admit(purpose, m_byWorker)) return;
    }
    m_admitted = true;
    m_outer = std::exchange(t_innermostVisit, this);
}

StaticDataHolder::Visit::~Visit() {
    End();
}

void StaticDataHolder::Visit::End() {
    if (!std::exchange(m_admitted, false)) return;
    t_innermostVisit = m_outer;
    m_holder.CountVisit(m_byWorker, -1);
}

void StaticDataHolder::CountVisit(bool byWorker, int32_t change) {
    (byWorker ? m_workerVisits : m_visits).fetch_add(change);
}

// Admits the visit, counting it, or refuses it; sets the holder up or sleeps on the way as need be.
bool StaticDataHolder::Admit(Visit::Purpose purpose, bool byWorker) {
    bool dependenciesReady = false;
    for (;;) {
        Step step = Step::Refuse;
        State seen = State::NotSetUp;
        {
            const kiv::LockGuard guard(m_lock);
            seen = m_state;
            step = NextStep(purpose, dependenciesReady, byWorker);
            if (step == Step::Admit) CountVisit(byWorker, 1);
            if (step == Step::Initialize) {
                m_state = State::SettingUp;
                m_busyThread = os::CurrentThreadId();
            }
        }
        switch (step) {
            case Step::Admit: return true;
            case Step::Refuse: return false;
            case Step::Sleep: SleepWhile(seen); break;
            case Step::SetUpDependencies:
                if (!SetUpHeldDependencies()) return false;
                dependenciesReady = true;
                break;
            case Step::Initialize: RunInitialize(); break;
        }
    }
}

// Under the lock. A worker that the set-up made uses only what was made before it.
StaticDataHolder::Step StaticDataHolder::NextStep(Visit::Purpose purpose, bool dependenciesReady,
                                                  bool byWorker) {
    const bool busyHere = m_busyThread == os::CurrentThreadId();
    switch (m_state.load()) {
        case State::SetUp: return Step::Admit;
        case State::TornDown: return purpose == Visit::Purpose::Release ? Step::Admit : Step::Refuse;
        case State::Closed:
            return byWorker || busyHere || purpose == Visit::Purpose::Release ? Step::Admit : Step::Refuse;
        case State::NotSetUp:
            if (purpose == Visit::Purpose::Release) return Step::Admit;
            if (!dependenciesReady && m_heldDependencies > 0) return Step::SetUpDependencies;
            return Step::Initialize;
        case State::SettingUp: return busyHere || byWorker ? Step::Admit : Step::Sleep;
        case State::TearingDown:
            if (AdmitsDuringTeardown(purpose, byWorker)) return Step::Admit;
            // A release cannot be put off, so it waits for the managers' end; a call waits for a revival.
            return (purpose == Visit::Purpose::Release || m_refCount > 0) && MaySleep() ? Step::Sleep
                                                                                        : Step::Refuse;
    }
    return Step::Refuse;
}

// The teardown waits for these, or lets them in on purpose: none of them can meet a freed manager.
bool StaticDataHolder::AdmitsDuringTeardown(Visit::Purpose purpose, bool byWorker) const {
    if (byWorker || m_busyThread == os::CurrentThreadId() || IsVisitedByThisThread()) return true;
    return purpose == Visit::Purpose::Release && !m_refusesReleases;
}

bool StaticDataHolder::IsVisitedByThisThread() const {
    for (const Visit* visit = t_innermostVisit; visit; visit = visit->m_outer) {
        if (&visit->m_holder == this) return true;
    }
    return false;
}

// The dependencies come first, so that `Initialize` never meets one of them in a teardown. Held, they cannot
// begin one meanwhile.
bool StaticDataHolder::SetUpHeldDependencies() {
    for (uint32_t index = 0;; ++index) {
        StaticDataHolder* dependency = nullptr;
        {
            const kiv::LockGuard guard(m_lock);
            if (index >= m_heldDependencies) return true;
            dependency = m_dependencies[index];
        }
        dependency->Setup();
        if (!dependency->IsInitialized()) return false;
    }
}

void StaticDataHolder::RunInitialize() {
    ++t_initializing;
    Initialize();
    --t_initializing;
    const kiv::LockGuard guard(m_lock);
    if (m_state == State::SettingUp) Settle(State::SetUp);
}

void StaticDataHolder::Settle(State state) {
    m_state = state;
    m_busyThread = kKivNoThread;
}

// A nap and a look, rather than a wait on a system object: nothing to free with a holder that is never
// destroyed, and nothing that a thread killed by an exit could have left locked. The waits are rare and
// short.
void StaticDataHolder::SleepWhile(State seen) const {
    while (m_state.load() == seen) os::SleepMs(kStatePollMs);
}

void StaticDataHolder::SetupSlowly() {
    const bool byWorker = t_stoppedBy == this;
    if (Admit(Visit::Purpose::Call, byWorker)) CountVisit(byWorker, -1);
}

void StaticDataHolder::SetupR() {
    for (uint32_t index = 0;; ++index) {
        StaticDataHolder* dependency = nullptr;
        {
            const kiv::LockGuard guard(m_lock);
            if (index >= m_dependencies.Count()) break;
            dependency = m_dependencies[index];
        }
        dependency->SetupR();
    }
    Setup();
}

// References

void StaticDataHolder::ObtainRef() {
    const PendingLogs::Scope logs;
    const kiv::LockGuard guard(m_lock);
    if (m_refCount++ != 0) return;
    if (m_state == State::TearingDown) {
        m_revivalPending = true;  // the dependencies are still held
    } else {
        if (m_state == State::TornDown) m_state = State::NotSetUp;
        m_refusesReleases = false;
        AddDependencies();
    }
    PendingLogs::Add(this, &m_dedicatedLogId);
}

void StaticDataHolder::ReleaseRef(bool clearList) {
    uint32_t held = 0;
    bool begun = false;
    bool released = false;
    State state = State::NotSetUp;
    for (;;) {
        {
            const kiv::LockGuard guard(m_lock);
            if (!released) {
                if (m_refCount <= 0) return;
                if (--m_refCount != 0) return;
                released = true;
            } else if (m_refCount != 0) {
                return;  // taken again while a set-up finished
            }
            state = m_state;
            const bool settingUpElsewhere =
                state == State::SettingUp && m_busyThread != os::CurrentThreadId();
            if (!settingUpElsewhere) {
                begun = BeginTeardown();
                if (begun) m_clearListAfterTeardown = clearList;
                // A teardown under way lets go of the dependencies when it ends; at exit nothing does.
                if (!begun && state != State::TearingDown && state != State::Closed)
                    held = m_heldDependencies;
                break;
            }
        }
        SleepWhile(State::SettingUp);
    }
    if (begun) {
        FinishTeardown(true);
    } else {
        ReleaseDeps(held, clearList);
    }
}

void StaticDataHolder::AddDependency(StaticDataHolder* dependency) {
    if (!dependency) return;
    const PendingLogs::Scope logs;
    const kiv::LockGuard guard(m_lock);

    StaticDataHolder** firstLeft = m_dependencies.begin() + m_heldDependencies;
    StaticDataHolder** leftBehind = std::find(firstLeft, m_dependencies.end(), dependency);
    if (leftBehind != m_dependencies.end()) {
        std::rotate(firstLeft, leftBehind, leftBehind + 1);
    } else if (m_dependencies.InsertAt(m_heldDependencies, dependency) < 0) {
        return;  // a reference that is not listed would never be released
    }
    ++m_heldDependencies;
    dependency->ObtainRef();
}

void StaticDataHolder::RetakeDependencies() {
    while (m_heldDependencies < m_dependencies.Count()) AddDependency(m_dependencies[m_heldDependencies]);
}

// Releases them one at a time, under the lock for each: a first reference meanwhile lists its own after
// these, so the first ones are still ours.
void StaticDataHolder::ReleaseDeps(uint32_t held, bool clearList) {
    for (uint32_t index = 0; index < held; ++index) {
        if (StaticDataHolder* dependency = TakeFirstHeldDependency()) dependency->ReleaseRef(true);
    }
    if (!clearList) return;
    const kiv::LockGuard guard(m_lock);
    while (m_dependencies.Count() > m_heldDependencies) m_dependencies.DeleteAt(m_dependencies.Count() - 1);
    if (m_dependencies.Count() == 0) m_dependencies.Empty();
}

/// Moves it behind those still held, where a new first reference finds it again.
StaticDataHolder* StaticDataHolder::TakeFirstHeldDependency() {
    const kiv::LockGuard guard(m_lock);
    if (m_heldDependencies == 0) return nullptr;
    StaticDataHolder* dependency = m_dependencies[0];
    std::rotate(m_dependencies.begin(), m_dependencies.begin() + 1, m_dependencies.end());
    --m_heldDependencies;
    return dependency;
}

// Teardown

void StaticDataHolder::TryTeardown() {
    if (!IsInitialized()) return;
    bool begun = false;
    {
        const kiv::LockGuard guard(m_lock);
        begun = BeginTeardown();
        m_clearListAfterTeardown = true;
    }
    if (begun) FinishTeardown(false);
}

// Under the lock. Visits are refused from here on, so that the waits below end.
bool StaticDataHolder::BeginTeardown() {
    if (m_state != State::SetUp) return false;
    m_state = State::TearingDown;
    m_busyThread = os::CurrentThreadId();
    return true;
}

// A reference that came meanwhile revives the holder, which keeps the dependencies for it. Otherwise the
// last reference's teardown lets go of them. A teardown of a holder still referenced leaves it torn down.
void StaticDataHolder::FinishTeardown(bool byLastReference) {
    AwaitVisits();
    m_unitTests.reset();
    Teardown();

    uint32_t held = 0;
    bool clearList = false;
    {
        const PendingLogs::Scope logs;
        const kiv::LockGuard guard(m_lock);
        if (m_state != State::TearingDown) return;  // closed for the exit meanwhile
        clearList = m_clearListAfterTeardown;
        const bool revive = std::exchange(m_revivalPending, false) && m_refCount > 0;
        if (revive) {
            m_refusesReleases = false;
            Settle(State::NotSetUp);
            if (m_heldDependencies == 0) AddDependencies();
        } else {
            Settle(State::TornDown);
            if (m_refCount == 0) held = m_heldDependencies;
        }
    }
    if (byLastReference || held > 0) ReleaseDeps(held, clearList);
}

// This thread's own visits wait for us. Once an exit has killed the other threads, theirs never end.
void StaticDataHolder::AwaitVisits() const {
    int32_t own = 0;
    for (const Visit* visit = t_innermostVisit; visit; visit = visit->m_outer) {
        own += &visit->m_holder == this && !visit->m_byWorker;
    }
    while (m_visits.load() > own && !os::OtherThreadsAreGone()) os::SleepMs(kVisitPollMs);
}

// Set under the lock, under which an admission reads the flag and counts its visit: a release visit is
// either refused or counted before the count is read here.
void StaticDataHolder::AwaitReleases() {
    {
        const kiv::LockGuard guard(m_lock);
        m_refusesReleases = true;
    }
    AwaitVisits();
}

bool StaticDataHolder::CloseForExit() {
    const kiv::LockGuard guard(m_lock);
    const bool wasSetUp = m_state == State::SetUp;
    m_state = State::Closed;  // whoever sleeps wakes to a refusal
    m_busyThread = os::CurrentThreadId();
    return wasSetUp;
}

UnitTestMgr* StaticDataHolder::GetUnitTestMgr() {
    Setup();
    return m_unitTests.get();
}

void StaticDataHolder::SetUnitTestMgr(UnitTestMgr* manager) {
    m_unitTests.reset(manager);
    if (manager) manager->SetupTests();
}

DependencyHolder::DependencyHolder() {
    ObtainRef();
    Setup();
}

DependencyHolder::~DependencyHolder() {
    ReleaseRef(true);
}
