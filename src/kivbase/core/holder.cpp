#include "kivbase/core/holder.h"

#include "kivbase/core/composition.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/os/process_exit.h"
#include "kivbase/os/thread.h"

namespace os = kiv::os;

StaticDataHolder::StaticDataHolder() = default;

StaticDataHolder::~StaticDataHolder() = default;

namespace {

/// The innermost visit of this thread, whatever its holder.
thread_local const StaticDataHolder::Visit* t_innermostVisit = nullptr;

constexpr uint32_t kVisitPollMs = 1;

}  // namespace

StaticDataHolder::Visit::Visit(StaticDataHolder& holder, Purpose purpose) : m_holder(holder) {
    // Counted before the test, so that a teardown either sees this visit or refuses it.
    holder.m_visits.fetch_add(1);
    const bool refused =
        purpose == Purpose::Call ? holder.m_refusesVisits.load() : holder.m_refusesReleases.load();
    if (refused && holder.m_tearingDownThread.load() != os::CurrentThreadId()) {
        holder.m_visits.fetch_sub(1);
        return;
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
    m_holder.m_visits.fetch_sub(1);
}

void StaticDataHolder::SetupOnce() {
    const kiv::LockGuard guard(m_setupLock);
    if (m_state == State::NotSetUp) DoInitialize();
}

bool StaticDataHolder::DoInitialize() {
    m_state = State::Initializing;
    const bool result = Initialize();
    m_state = State::SetUp;
    return result;
}

void StaticDataHolder::SetupR() {
    for (StaticDataHolder* dependency : m_dependencies) dependency->SetupR();
    Setup();
}

void StaticDataHolder::TryTeardown() {
    if (!IsInitialized()) return;
    bool begun = false;
    {
        const kiv::LockGuard guard(m_lock);
        begun = BeginTeardown();
    }
    if (begun) FinishTeardown();
}

// First, so that a worker that calls a getter does not wait for a lock while we wait for the worker.
bool StaticDataHolder::BeginTeardown() {
    if (!IsInitialized()) return false;
    m_state = State::TornDown;
    m_tearingDown = true;
    m_tearingDownThread = os::CurrentThreadId();
    m_refusesVisits = true;
    return true;
}

// The visits are awaited before the set-up lock is taken: one of them may be waiting for that lock, to find
// that the holder is no longer to be set up.
void StaticDataHolder::FinishTeardown() {
    AwaitVisits();
    {
        const kiv::LockGuard guard(m_setupLock);
        m_unitTests.reset();
        Teardown();
    }
    const kiv::LockGuard guard(m_lock);
    m_tearingDownThread = kKivNoThread;
    m_tearingDown = false;
}

// This thread's own visits wait for us. Once an exit has killed the other threads, theirs never end.
void StaticDataHolder::AwaitVisits() const {
    int32_t own = 0;
    for (const Visit* visit = t_innermostVisit; visit; visit = visit->m_outer)
        own += &visit->m_holder == this;
    while (m_visits.load() > own && !os::OtherThreadsAreGone()) os::SleepMs(kVisitPollMs);
}

void StaticDataHolder::AwaitReleases() {
    m_refusesReleases = true;
    AwaitVisits();
}

void StaticDataHolder::ObtainRef() {
    {
        const kiv::LockGuard guard(m_lock);
        if (m_refCount++ != 0) return;
        if (m_state == State::TornDown && !m_tearingDown) {
            m_state = State::NotSetUp;
            m_refusesVisits = false;
            m_refusesReleases = false;
        }
        AddDependencies();
    }
    // The log manager outlives this call even when another thread tears `kivbase` down meanwhile.
    m_dedicatedLogId = kiv::OpenDedicatedLog(Name());
}

// No lock is held while the holder is torn down or lets go of its dependencies, for their teardown may wait
// for a worker that takes a first reference.
void StaticDataHolder::ReleaseRef(bool clearList) {
    uint32_t held = 0;
    bool begun = false;
    bool initializing = false;
    {
        const kiv::LockGuard guard(m_lock);
        if (--m_refCount != 0) return;
        held = m_heldDependencies;
        begun = BeginTeardown();
        initializing = m_state == State::Initializing;
    }
    if (initializing) {
        { const kiv::LockGuard initialized(m_setupLock); }  // lets the set-up under way finish
        const kiv::LockGuard guard(m_lock);
        begun = m_refCount == 0 && BeginTeardown();
    }
    if (begun) FinishTeardown();
    ReleaseDeps(held, clearList);
}

// A first reference meanwhile lists its dependencies after these, so the first ones are still ours.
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

void StaticDataHolder::AddDependency(StaticDataHolder* dependency) {
    if (!dependency) return;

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
