/// @file
/// How a library sets itself up on first use, and how the libraries keep each other alive.
///
/// The life of a holder, for every thread of the host and of the libraries:
///
/// - A holder is in one state at a time: not set up, setting up, set up, tearing down, torn down, or closed
///   for the process's exit. The state changes only under the holder's lock; whoever waits for a change
///   naps until it sees one, holding no lock of any holder's.
/// - Every exported call and every set-up is a visit of its holder (`Visit`). A visit to a holder that is not
///   set up sets it up first: the holders that it depends on, then its own `Initialize`.
/// - References are counted. The first one takes references on the holder's dependencies; the last one
///   tears the holder down and then lets go of them. Taking or dropping a reference never sleeps, but for a
///   last reference that meets a set-up under way on another thread, which it lets finish.
/// - A teardown refuses new visits, waits for those already inside on other threads, then runs `Teardown`,
///   which stops the library's workers before it frees their managers. A refused visit answers as after a
///   teardown. A visit that only lets go of something sleeps instead while the managers are freed, and then
///   lets go of it.
/// - A reference that comes while a teardown is under way revives the holder once the teardown is over: the
///   holder keeps its dependencies, and a visit that comes meanwhile sleeps until the end and sets it up
///   anew. So a thread that holds a reference finds the library working from its first call until it lets go.
/// - Three kinds of thread are refused instead of put to sleep, because the teardown may be waiting for
///   them: a thread that is inside a visit of any holder, a thread that is running a holder's `Initialize`,
///   and the libraries' own workers (the log and timer threads and the two type-ahead threads). These four
///   are admitted by `kivbase`'s own teardown, which stops them before it frees what they use.
/// - At the process's exit each library closes its holder: from then on calls are refused and nothing is set
///   up, the log is written out, and nothing is freed, since a host thread may still be inside. The operating
///   system takes the memory back.
#pragma once

#include <atomic>

#include "kivbase/core/locks.h"
#include "kivbase/core/unit_test_mgr.h"

/// The one static object in which a library keeps its managers.
///
/// A derived holder makes its managers in `Initialize` and deletes them in `Teardown`; its getters call
/// `Setup` and answer null after teardown; its destructor calls `TryTeardown`.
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

    /// Sets the holder up if need be, as a visit that ends at once would. Takes no lock once it is set up.
    void Setup() {
        const State state = m_state.load(std::memory_order_acquire);
        if (state != State::SetUp && state != State::TornDown) SetupSlowly();
    }

    /// Sets up everything that this holder depends on, and then this holder.
    void SetupR();

    bool IsInitialized() const { return m_state.load(std::memory_order_acquire) == State::SetUp; }

    /// The first reference takes the holder's dependencies and gives it a log. One that comes during a
    /// teardown revives the holder when the teardown is over. Never sleeps.
    void ObtainRef();

    /// The last reference tears the holder down and then releases its dependencies, which stay listed
    /// unless `clearList` is set.
    void ReleaseRef(bool clearList);

    /// Takes a reference on another holder and lists it; null is ignored.
    void AddDependency(StaticDataHolder* dependency);

    /// Tears the holder down if it is set up, whatever its references. Waits first for the visits that
    /// were admitted before on other threads.
    void TryTeardown();

    /// For the library's exit handler: refuses every later visit but those of the library's own workers,
    /// and sets nothing up again. Frees nothing. True when the holder was set up until then, so that the
    /// caller writes out what must reach the disk.
    bool CloseForExit();

    /// One call's use of the holder's managers, taken before it looks one up and held until it is done with
    /// it. Nothing of the holder is freed while it lasts. Visits nest; one lives on the stack of one thread.
    class KIVBASE_API Visit {
    public:
        /// What a visit comes for: a call, which sets the holder up and is refused from the start of a
        /// teardown; or to let go of something of the managers', or to use what the host handed to them,
        /// which sets nothing up, and which sleeps while a teardown lets go of the managers and is admitted
        /// after it. Of the threads that may not sleep, such a visit is refused meanwhile.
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
        bool m_byWorker = false;
    };

    /// The library's self-checks, or null.
    UnitTestMgr* GetUnitTestMgr();

    /// The publisher whose records go to the holder's own log file; -1 when there is none.
    int32_t DedicatedLogId() const { return m_dedicatedLogId; }

    /// For the libraries' own workers, on their own thread: it is never put to sleep by a holder, and
    /// `stoppedBy`'s teardown, which stops the thread before it frees anything, admits its visits.
    static void MarkLibraryWorker(const StaticDataHolder* stoppedBy);

protected:
    /// Takes over a registry, or null, in place of the present one, and has it register its checks.
    void SetUnitTestMgr(UnitTestMgr* manager);

    /// Takes a reference on each dependency that `ReleaseRef(false)` left listed.
    void RetakeDependencies();

    /// For `Teardown`, before it deletes a manager: refuses the visits that come to let go, and waits for
    /// those that came before.
    void AwaitReleases();

private:
    enum class State : uint8_t { NotSetUp, SettingUp, SetUp, TearingDown, TornDown, Closed };

    /// What a visit that is not admitted at once does next.
    enum class Step { Admit, Refuse, Sleep, SetUpDependencies, Initialize };

    void SetupSlowly();
    bool Admit(Visit::Purpose purpose, bool byWorker);
    Step NextStep(Visit::Purpose purpose, bool dependenciesReady, bool byWorker);
    bool AdmitsDuringTeardown(Visit::Purpose purpose, bool byWorker) const;
    bool SetUpHeldDependencies();
    void RunInitialize();
    void CountVisit(bool byWorker, int32_t change);

    /// Under the lock: the state that a transient one ends in, and the sleepers' wake-up.
    void Settle(State state);

    /// Without the lock: until the state is no longer `seen`.
    void SleepWhile(State seen) const;

    bool BeginTeardown();
    void FinishTeardown(bool byLastReference);
    void AwaitVisits() const;
    bool IsVisitedByThisThread() const;

    /// Releases the first `held` dependencies that this holder holds, without its lock.
    void ReleaseDeps(uint32_t held, bool clearList);
    StaticDataHolder* TakeFirstHeldDependency();

    std::atomic<State> m_state{State::NotSetUp};  ///< Changed under `m_lock`.
    std::atomic<int32_t> m_dedicatedLogId{-1};
    int32_t m_refCount = 0;
    TVector<StaticDataHolder*> m_dependencies;
    uint32_t m_heldDependencies = 0;  ///< The first so many each stand for a reference.
    bool m_clearListAfterTeardown = false;
    bool m_revivalPending = false;  ///< A first reference came during the teardown under way.
    critSec m_lock;                 ///< Guards the count, the state's changes, the list and the thread below.
    uint32_t m_busyThread = kKivNoThread;  ///< The thread that sets up, tears down or closes.
    kiv::Owned<UnitTestMgr> m_unitTests;

    std::atomic<int32_t> m_visits{0};        ///< Admitted visits of other threads than the workers.
    std::atomic<int32_t> m_workerVisits{0};  ///< Those of the workers that the teardown stops.
    std::atomic<bool> m_refusesReleases{false};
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
