#include "config/directories/named_config_folder.h"

#include <cstring>
#include <utility>

#include "kivbase/core/immortal.h"
#include "kivbase/core/locks.h"
#include "kivbase/core/memory_watch.h"

namespace kiv {
namespace {

/// Never destroyed, like the holder, whose set-ups may come after the exit handlers of other modules.
struct NamedFolder {
    critSec lock;
    HeapArray<char> path;  ///< Guarded by `lock`.
};

NamedFolder& Named() {
    static Immortal<NamedFolder> named;
    return *named;
}

}  // namespace

HeapArray<char> CopyConfigFolder(const char* path) {
    const size_t size = std::strlen(path) + 1;
    HeapArray<char> copy = AllocateArray<char>(size);
    if (copy) std::memcpy(copy.get(), path, size);
    return copy;
}

void KeepConfigFolder(HeapArray<char> copy) {
    NamedFolder& named = Named();
    const LockGuard guard(named.lock);
    std::swap(named.path, copy);
}

bool NamedConfigFolder(KIVustring& folder) {
    NamedFolder& named = Named();
    const LockGuard guard(named.lock);
    if (!named.path) return false;
    const MemoryWatch memory;
    KIVustring copy(named.path.get());
    if (memory.RanOut()) return false;
    folder = copy;
    return true;
}

}  // namespace kiv
