/// @file
/// Setting all three libraries up and tearing them down in the middle of a test program.
#pragma once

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

}  // namespace kiv::test
