/// @file
/// Setting all three libraries up and tearing them down in the middle of a test program.
#pragma once

#include <chrono>
#include <random>
#include <thread>

#include "compress/compress_globals.h"
#include "kivbase/core/util_globals.h"

namespace kiv::test {

/// A host's hold on the three libraries. While it lives they are set up; afterwards they are torn down.
class Libraries {
public:
    Libraries() {
        m_holder.AddDependency(GetCompressGlobals());
        m_holder.SetupR();
    }

private:
    DependencyHolder m_holder;
};

/// Leaves the libraries torn down, and the pools without a block unless something of theirs is still held.
inline void TearDownLibraries() {
    const Libraries passing;
}

/// Takes the only holder of `library` and drops it, `releases` times, each time after 0 to 2 ms: while other
/// threads are inside, the last release meets them at every stage of their calls.
inline void ReleaseOverAndOver(StaticDataHolder* library, int releases) {
    std::mt19937 random(static_cast<unsigned>(releases));
    for (int release = 0; release < releases; ++release) {
        DependencyHolder holder;
        holder.AddDependency(library);
        holder.SetupR();
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
    }
}

}  // namespace kiv::test
