/// @file
/// What every small host does before it ends, and what it leaves behind for the suite to check.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compress/compression.h"
#include "kivbase/messaging/log_functions.h"

namespace kiv::test {

/// Not 0, so that only a host's own return from `main` can give it.
inline constexpr int kHostExitCode = 42;

/// "host.log" ends up with the lines "line 0", "line 1" and so on; far more than the queue holds.
inline constexpr int kHostLogLines = 3000;

inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "the host failed to %s\n", what);
    std::_Exit(EXIT_FAILURE);
}

inline void QueueLogLines(decltype(Log_CreateDedicatedFileLogger)* createLogger,
                          decltype(Log_Publish)* publish) {
    const int32_t publisher = createLogger("host");
    for (int line = 0; line < kHostLogLines; ++line) {
        publish(publisher, eLogLevelInfo, "host", 1, ("line " + std::to_string(line)).c_str());
    }
}

inline void CompressSomething(decltype(Comp_Compress)* compress) {
    const std::array<unsigned char, 256> data{};
    std::array<unsigned char, 256> block{};
    Require(compress(block.data(), block.size(), data.data(), data.size()) > 0, "compress");
}

}  // namespace kiv::test
