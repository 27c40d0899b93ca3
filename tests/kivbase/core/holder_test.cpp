/*
 * Tests the set-up and teardown of libraries that depend on each other, then the library's own
 * checks and globals. Library writes to a journal when it is set up and torn down, so one string
 * shows both the order and the number of these steps. References keep a library alive, SetupR on a
 * host sets up what the host depends on, and releasing the last reference tears it down.
 */
#include "kivbase/core/holder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kivbase/core/thread.h"
#include "kivbase/core/util_globals.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

/// Writes "+name" to a journal when it is set up, and "-name" when it is torn down.
class Library : public StaticDataHolder {
public:
    Library(const char* name, std::string& journal, std::vector<Library*> needs = {})
        : m_name(name), m_journal(journal), m_needs(std::move(needs)) {}
    // Teardown has to start from this class: once its destructor is done, a virtual call would no
    // longer reach its Teardown.
    ~Library() override { TryTeardown(); }

    const char* Name() override { return m_name; }
    void AddDependencies() override {
        for (Library* library : m_needs) AddDependency(library);
    }
    bool Initialize() override {
        // A Setup from inside the running set-up must return at once, without waiting for itself
        // or starting again.
        Setup();
        // Giving way before the journal is written gives racing threads a chance to return too
        // early.
        std::this_thread::yield();
        m_journal.append("+").append(m_name);
        return false;
    }
    bool Teardown() override {
        // Setup from another thread during teardown must neither block nor write a second entry
        // for the set-up.
        RunOnThreads(1, [this](int) { Setup(); });  // as a worker does while it is being stopped
        m_journal.append("-").append(m_name);
        return true;
    }

private:
    const char* m_name;
    std::string& m_journal;
    std::vector<Library*> m_needs;
};

class Holder : public testing::Test {
protected:
    // The journal is declared first so that it outlives the libraries, whose destructors may still
    // write to it.
    std::string m_journal;
    Library m_base{"base", m_journal};
    Library m_middle{"middle", m_journal, {&m_base}};
    // The null entry checks that an empty dependency is passed over.
    Library m_top{"top", m_journal, {&m_base, nullptr, &m_middle}};
};

TEST_F(Holder, RacingThreadsAllSeeOneSetUp) {
    for (int round = 0; round < 50; ++round) {
        m_journal.clear();
        m_base.ObtainRef();
        RunOnThreads(4, [&](int) {
            m_base.Setup();
            // Whichever thread did the work, Setup may return only when the entry is complete.
            EXPECT_EQ(m_journal, "+base");
        });
        m_base.ReleaseRef(true);
    }
}

TEST_F(Holder, DependentsGoFirstAndOnlyAFirstReferenceRevives) {
    for (int life = 0; life < 2; ++life) {
        {
            // The host goes out of scope at the end of this block, and its references with it, so
            // the teardown happens there.
            DependencyHolder host;
            host.AddDependency(&m_top);
            host.SetupR();
        }
        // No reference is held now, so this call must add nothing to the journal.
        m_top.Setup();
        EXPECT_EQ(std::exchange(m_journal, ""), "+base+middle+top-top-middle-base");
    }
}

TEST_F(Holder, AListThatIsKeptNeverReleasesTwice) {
    DependencyHolder host;
    host.AddDependency(&m_base);
    host.SetupR();
    for (const bool clearList : {false, false, true}) {
        // The host still holds m_base. If releasing m_top with its list kept gave the same
        // reference back twice, m_base would be torn down early.
        m_top.ObtainRef();
        m_top.ReleaseRef(clearList);
    }
    EXPECT_EQ(m_journal, "+base");

    host.ReleaseRef(false);
    // The list survived the release, so m_base comes back without being added again.
    host.ObtainRef();
    host.SetupR();
    EXPECT_EQ(m_journal, "+base-base+base");
}

TEST(SelfChecks, TheLibrarysOwnAllPass) {
    UnitTestMgr* checks = GetKIVUtilGlobals()->GetUnitTestMgr();
    ASSERT_EQ(checks->GetTestCount(), 11u);
    checks->ClearResults();
    for (uint32_t index = 0; index < 11; ++index) {
        EXPECT_EQ(checks->GetTestResult(index), kUnitTestNotRun);
        EXPECT_EQ(checks->InvokeTest(static_cast<int32_t>(index)), kUnitTestPassed)
            << checks->GetTestName(index);
    }
    // Index 11 is one past the last check and must be answered without running anything.
    EXPECT_EQ(checks->InvokeTest(11), kUnitTestNotRun);
    EXPECT_EQ(checks->GetTestName(11), nullptr);
}

TEST(SelfChecks, AnEarlyFailureIsNotHiddenByALaterPass) {
    struct Mixed : UnitTestMgr {
        void SetupTests() override {
            AddTest({[] { return kUnitTestFailed; }, "fails", kUnitTestNotRun});
            AddTest({[] { return kUnitTestPassed; }, "passes", kUnitTestNotRun});
        }
    } checks;
    // An index of -1 runs all tests, and with none added yet the result is that nothing ran.
    EXPECT_EQ(checks.InvokeTest(-1), kUnitTestNotRun);
    checks.SetupTests();
    EXPECT_EQ(checks.InvokeTest(-1), kUnitTestFailed);
    EXPECT_EQ(checks.GetTestResult(1), kUnitTestPassed);
}

TEST(Globals, KnowsTheUserInterfacesThread) {
    KIVUtilGlobals* globals = GetKIVUtilGlobals();
    EXPECT_FALSE(globals->UIThread_AmICurrent());
    // The call returns the thread set before, here none.
    EXPECT_EQ(globals->UIThread_SetCurrent(GetThreadID()), kKivNoThread);
    EXPECT_TRUE(globals->UIThread_AmICurrent());
    EXPECT_FALSE(OnAnotherThread([&] { return globals->UIThread_AmICurrent(); }));
    // The globals are shared by the whole process, so the setting is undone for later tests.
    globals->UIThread_SetCurrent(kKivNoThread);
}

TEST(Globals, RandomNumbersAreNotNegativeAndFillEveryByteValue) {
    RunOnThreads(4, [](int) {
        std::set<int> lowBytes;
        // 20000 draws give about 78 for each of the 256 byte values, so a sound generator will
        // practically not leave one out.
        for (int draw = 0; draw < 20000; ++draw) {
            const int value = KIVRand();
            ASSERT_GE(value, 0);
            lowBytes.insert(value & 0xFF);
        }
        EXPECT_EQ(lowBytes.size(), 256u);
    });
}

}  // namespace
}  // namespace kiv::test
