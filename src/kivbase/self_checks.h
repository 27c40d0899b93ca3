/// @file
/// The self-checks that `kivbase` offers its host.
#pragma once

#include "kivbase/core/unit_test_mgr.h"

namespace kiv {

/// Eleven checks of the lists and the sorted containers.
class KivbaseUnitTestMgr : public UnitTestMgr {
public:
    void SetupTests() override;
};

}  // namespace kiv
