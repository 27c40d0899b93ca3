#include <gtest/gtest.h>

#include "support/seam.h"

int main(int argc, char** argv) {
    kiv::test::InstallTestSeam();
    // The libraries run threads of their own, so a child must be a new process and not a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
