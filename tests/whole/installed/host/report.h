// What the hosts of the install test share: how they tell which checks held.
#pragma once

#include <cstdio>

/// Prints one check's outcome and answers it, so that checks can be chained with &&.
inline bool Report(const char* what, bool holds) {
    std::printf("%s: %s\n", what, holds ? "yes" : "NO");
    return holds;
}
