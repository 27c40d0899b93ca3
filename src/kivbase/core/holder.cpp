#include "kivbase/core/holder.h"

#include "kivbase/core/composition.h"
#include "kivbase/core/util_globals.h"

StaticDataHolder::StaticDataHolder() = default;

StaticDataHolder::~StaticDataHolder() = default;

void StaticDataHolder::SetupOnce() {
    const kiv::LockGuard guard(m_lock);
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
    const kiv::LockGuard guard(m_lock);
    if (!IsInitialized()) return;

    // First, so that a worker that calls a getter does not wait for the lock while we wait for the worker.
    m_state = State::TornDown;
    m_unitTests.reset();
    Teardown();
}

void StaticDataHolder::ObtainRef() {
    {
        const kiv::LockGuard guard(m_lock);
        if (m_refCount++ != 0) return;
        if (m_state == State::TornDown) m_state = State::NotSetUp;
        AddDependencies();
    }

    // This holder may have no reference on `kivbase` yet, whose last one another thread could release now.
    const StaticDataHolder& runtime = *GetKIVUtilGlobals();
    const kiv::LockGuard guard(runtime.m_lock);
    m_dedicatedLogId = kiv::OpenDedicatedLog(Name());
}

void StaticDataHolder::ReleaseRef(bool clearList) {
    const kiv::LockGuard guard(m_lock);
    if (--m_refCount != 0) return;
    TryTeardown();
    ReleaseDeps(clearList);
}

void StaticDataHolder::ReleaseDeps(bool clearList) {
    const uint32_t held = std::exchange(m_heldDependencies, 0);
    for (uint32_t index = 0; index < held; ++index) m_dependencies[index]->ReleaseRef(true);
    if (clearList) m_dependencies.Empty();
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
