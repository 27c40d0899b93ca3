/// @file
/// How a library sets itself up on first use, and how the libraries keep each other alive.
#pragma once

#include <atomic>

#include "kivbase/core/locks.h"
#include "kivbase/core/unit_test_mgr.h"

/// The one static object in which a library keeps its managers.
///
/// A derived holder makes its managers in `Initialize` and deletes them in `Teardown`, both under the
/// holder's lock; its getters call `Setup` and answer null after teardown; its destructor calls
/// `TryTeardown`. Holders' locks are taken from dependent to dependency.
class KIVBASE_API StaticDataHolder : public KivHeapObject {
public:
    StaticDataHolder();
    virtual ~StaticDataHolder();
    StaticDataHolder(const StaticDataHolder&) = delete;
    StaticDataHolder& operator=(const StaticDataHolder&) = delete;

    /// Also names the holder's log file.
    virtual const char* Name() = 0;

    /// Calls `AddDependency` for each holder that this one needs.
    virtual void AddDependencies() = 0;

    /// The results of these two are not looked at.
    virtual bool Initialize() = 0;
    virtual bool Teardown() = 0;

    /// Runs `Initialize` once; other threads wait for it. Does nothing inside `Initialize`, or from the
    /// start of a teardown until a new first reference. Takes no lock once the holder is set up.
    void Setup() {
        const State state = m_state.load(std::memory_order_acquire);
        if (state != State::SetUp && state != State::TornDown) SetupOnce();
    }

    /// Sets up everything that this holder depends on, and then this holder.
    void SetupR();

    bool IsInitialized() const { return m_state.load(std::memory_order_acquire) == State::SetUp; }

    /// The first reference revives a torn-down holder, takes its dependencies and gives it a log.
    void ObtainRef();

    /// The last reference tears the holder down and then releases its dependencies, which stay listed
    /// unless `clearList` is set.
    void ReleaseRef(bool clearList);

    /// Takes a reference on another holder and lists it; null is ignored. Takes no lock of this holder's.
    void AddDependency(StaticDataHolder* dependency);

    /// Tears the holder down if it is set up, whatever its references. No other thread may be using it.
    void TryTeardown();

    /// The library's self-checks, or null.
    UnitTestMgr* GetUnitTestMgr();

    /// The publisher whose records go to the holder's own log file; -1 when there is none.
    int32_t DedicatedLogId() const { return m_dedicatedLogId; }

protected:
    /// Takes over a registry, or null, in place of the present one, and has it register its checks.
    void SetUnitTestMgr(UnitTestMgr* manager);

    /// Takes a reference on each dependency that `ReleaseRef(false)` left listed.
    void RetakeDependencies();

private:
    enum class State : uint8_t { NotSetUp, Initializing, SetUp, TornDown };

    void SetupOnce();
    bool DoInitialize();
    void ReleaseDeps(bool clearList);

    std::atomic<State> m_state{State::NotSetUp};  ///< Written under the lock.
    std::atomic<int32_t> m_dedicatedLogId{-1};
    int32_t m_refCount = 0;
    TVector<StaticDataHolder*> m_dependencies;
    uint32_t m_heldDependencies = 0;  ///< The first so many each stand for a reference.
    critSec m_lock;
    kiv::Owned<UnitTestMgr> m_unitTests;
};

/// The host's anchor. The holders given to `AddDependency` live as long as it does, and are then torn
/// down, each before those it depends on.
class KIVBASE_API DependencyHolder : public StaticDataHolder {
public:
    DependencyHolder();
    ~DependencyHolder() override;

    const char* Name() override { return "DepHolder"; }
    void AddDependencies() override { RetakeDependencies(); }
    bool Initialize() override { return true; }
    bool Teardown() override { return true; }
};
