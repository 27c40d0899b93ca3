#include "kivbase/os/network.h"

#include <gtest/gtest.h>

namespace kiv::test {
namespace {

// Nothing listens on this port of the machine itself. The callers report success as 1.
TEST(Network, UnreachableAddressIsAnErrorCode) {
    EXPECT_GT(os::ProbeInternet("http://127.0.0.1:1/index.html"), 1u);
}

}  // namespace
}  // namespace kiv::test
