/// @file
/// Named self-checks that a library offers its host.
#pragma once

#include "kivbase/core/vector.h"

enum EUTResult : int32_t {
    kUnitTestPassed = 0,
    kUnitTestFailed = 2,
    kUnitTestNotRun = 3,
};

struct TUnitTest {
    EUTResult (*function)();
    const char* name;  ///< Not copied.
    EUTResult result;  ///< Of the last run.
};

/// The registry that a holder owns (`StaticDataHolder::GetUnitTestMgr`). For one thread at a time.
class KIVBASE_API UnitTestMgr : public KivHeapObject {
public:
    static constexpr int32_t kAllTests = -1;

    virtual ~UnitTestMgr();

    /// Registers the checks.
    virtual void SetupTests() = 0;

    uint32_t GetTestCount() const { return m_tests.Count(); }

    /// An index out of range answers null, and `kUnitTestPassed`.
    const char* GetTestName(uint32_t index) const { return m_tests[index].name; }
    EUTResult GetTestResult(uint32_t index) const { return m_tests[index].result; }

    /// Marks every check as not run.
    void ClearResults();

    /// Runs one check and stores its result; `kUnitTestNotRun` when there is no such check.
    /// `kAllTests` runs them all, and answers `kUnitTestFailed` when any failed, else the last result.
    EUTResult InvokeTest(int32_t index);

protected:
    void AddTest(const TUnitTest& test) { m_tests.Add(test); }

private:
    EUTResult InvokeAll();

    TVector<TUnitTest> m_tests;
};
