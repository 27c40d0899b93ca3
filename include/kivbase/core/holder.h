/// @file
/// How a library sets itself up on first use, and how the libraries keep each other alive.
#pragma once

#include <atomic>

#include "kivbase/core/locks.h"
#include "kivbase/core/unit_test_mgr.h"

/// The one static object in which a library keeps its managers.
///
/// A derived holder makes its managers in `Initialize` and deletes them in `Teardown`, each under the
/// holder's set-up lock; its getters call `Setup` and answer null after teardown; its destructor calls
/// `TryTeardown`. References are counted under a lock of their own, which is never held while a holder is set
/// up or torn down, so code that teardown waits for may take a first reference meanwhile. Holders' locks are
/// taken from dependent to dependency.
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
    /// start of a teardown until a first reference after its end. Takes no lock once the holder is set up.
    void Setup() {
        const State state = m_state.load(std::memory_order_acquire);
        if (state != State::SetUp && state != State::TornDown) SetupOnce();
    }

    /// Sets up everything that this holder depends on, and then this holder.
    void SetupR();

    bool IsInitialized() const { return m_state.load(std::memory_order_acquire) == State::SetUp; }

    /// The first reference revives a torn-down holder, takes its dependencies and gives it a log. One that
    /// comes while a teardown is under way leaves the holder torn down, and opens no log.
    void ObtainRef();

    /// The last reference tears the holder down and then releases its dependencies, which stay listed
    /// unless `clearList` is set.
    void ReleaseRef(bool clearList);

    /// Takes a reference on another holder and lists it; null is ignored. Takes no lock of this holder's.
    void AddDependency(StaticDataHolder* dependency);

    /// Tears the holder down if it is set up, whatever its references. Waits first for the visits that were
    /// admitted before, except when the process has already lost its other threads.
    void TryTeardown();

    /// One call's use of the holder's managers, taken before it looks one up and held until it is done with
    /// it. Teardown refuses new visits from its start, on every thread but its own, and deletes nothing while
    /// an earlier one lasts. Visits nest; one lives on the stack of one thread.
    class KIVBASE_API Visit {
    public:
        /// What a visit comes for: a call that a teardown refuses from its start, or to let go of something
        /// of the managers', which it admits until its managers go.
        enum class Purpose { Call, Release };

        explicit Visit(StaticDataHolder& holder, Purpose purpose = Purpose::Call);
        ~Visit();
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;

        explicit operator bool() const { return m_admitted; }

        /// Ends the visit early. It must be this thread's innermost.
        void End();

    private:
        friend class StaticDataHolder;

        StaticDataHolder& m_holder;
        const Visit* m_outer = nullptr;
        bool m_admitted = false;
    };

    /// The library's self-checks, or null.
    UnitTestMgr* GetUnitTestMgr();

    /// The publisher whose records go to the holder's own log file; -1 when there is none.
    int32_t DedicatedLogId() const { return m_dedicatedLogId; }

protected:
    /// Takes over a registry, or null, in place of the present one, and has it register its checks.
    void SetUnitTestMgr(UnitTestMgr* manager);

    /// Takes a reference on each dependency that `ReleaseRef(false)` left listed.
    void RetakeDependencies();

    /// For `Teardown`, before it deletes a manager: refuses the visits that come to let go, and waits for
    /// those that came before.
    void AwaitReleases();

private:
    enum class State : uint8_t { NotSetUp, Initializing, SetUp, TornDown };

    void SetupOnce();
    bool DoInitialize();

    /// Under the reference lock: marks a holder that is set up as torn down, and answers whether it was.
    bool BeginTeardown();

    /// Without the reference lock: waits for the visits, then deletes the managers.
    void FinishTeardown();

    void AwaitVisits() const;

    /// Releases the first `held` dependencies that this holder holds.
    void ReleaseDeps(uint32_t held, bool clearList);
    StaticDataHolder* TakeFirstHeldDependency();

    std::atomic<State> m_state{State::NotSetUp};  ///< Written under the reference lock.
    std::atomic<int32_t> m_dedicatedLogId{-1};
    int32_t m_refCount = 0;
    TVector<StaticDataHolder*> m_dependencies;
    uint32_t m_heldDependencies = 0;  ///< The first so many each stand for a reference.
    bool m_tearingDown = false;
    critSec m_lock;       ///< The reference lock: the count, the state's changes and the list.
    critSec m_setupLock;  ///< Held while `Initialize` or `Teardown` runs.
    kiv::Owned<UnitTestMgr> m_unitTests;

    std::atomic<int32_t> m_visits{0};
    std::atomic<bool> m_refusesVisits{false};
    std::atomic<bool> m_refusesReleases{false};
    std::atomic<uint32_t> m_tearingDownThread{kKivNoThread};
};

namespace kiv {

/// A visit to a holder, with the manager that a getter of it answered then; null when the visit was refused.
template <class Holder, class Manager>
class [[nodiscard]] InUse {
public:
    InUse(Holder* holder, Manager* (Holder::*getter)())
        : m_visit(*holder), m_manager(m_visit ? (holder->*getter)() : nullptr) {}

    Manager* get() const { return m_manager; }
    Manager* operator->() const { return m_manager; }
    explicit operator bool() const { return m_manager != nullptr; }

    /// For a call that is done with the manager before it returns.
    StaticDataHolder::Visit& Visit() { return m_visit; }

private:
    StaticDataHolder::Visit m_visit;
    Manager* m_manager;
};

}  // namespace kiv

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
