#include "kivbase/core/memory_manager.h"

namespace kiv {

void* GlobalMemMgr::HandleAllocFailure(void* oldBlock, uint32_t size, const char*) {
    return os::HeapResize(oldBlock, size);
}

}  // namespace kiv
