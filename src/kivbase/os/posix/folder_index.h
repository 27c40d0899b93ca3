/// @file
/// Tells without reading a large folder that it has no entry of some name, in any letter case.
///
/// Every new file starts as a name that is not there, so without this, filling a folder would take quadratic
/// time. The names of the large folders are remembered, up to a few hundred of them. The kernel queues a
/// notice of each change before the call that makes it returns, whichever process calls, and the notices are
/// read before each answer. Any thread may call. Takes no memory from the shared heap.
#pragma once

#include <cstddef>
#include <string_view>

namespace kiv::os {

/// False also when nothing is known of the folder.
bool IsCertainlyAbsent(const char* folder, std::string_view name);

/// Reports that all `entries` of a folder were read in vain. A large one is remembered from now on.
void NoteFruitlessScan(const char* folder, size_t entries);

}  // namespace kiv::os
