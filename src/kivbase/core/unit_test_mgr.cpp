#include "kivbase/core/unit_test_mgr.h"

UnitTestMgr::~UnitTestMgr() = default;

void UnitTestMgr::ClearResults() {
    for (TUnitTest& test : m_tests) test.result = kUnitTestNotRun;
}

EUTResult UnitTestMgr::InvokeTest(int32_t index) {
    if (index == kAllTests) return InvokeAll();
    TUnitTest& test = m_tests[static_cast<uint32_t>(index)];
    return test.function ? test.result = test.function() : kUnitTestNotRun;
}

EUTResult UnitTestMgr::InvokeAll() {
    EUTResult overall = kUnitTestNotRun;
    for (TUnitTest& test : m_tests) {
        if (!test.function) continue;
        test.result = test.function();
        if (overall != kUnitTestFailed) overall = test.result;
    }
    return overall;
}
