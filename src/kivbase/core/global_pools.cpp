#include "kivbase/core/global_pools.h"

#include "kivbase/core/immortal.h"
#include "kivbase/core/semaphore.h"

namespace kiv {
namespace {

constexpr uint32_t kBlockSize = 4096;

}  // namespace

void GlobalPool::Open(uint32_t elementSize) {
    const LockGuard guard(m_lock);
    if (!m_elements) m_elements.reset(new Allocator(elementSize, kSyncNone, kBlockSize));
    m_open = m_elements != nullptr;
}

void GlobalPool::Close() {
    const LockGuard guard(m_lock);
    m_open = false;
    ReleaseIfUnused();
}

void* GlobalPool::Alloc() {
    const LockGuard guard(m_lock);
    void* element = m_open ? m_elements->Alloc() : nullptr;
    if (element) ++m_elementsOut;
    return element;
}

void GlobalPool::Free(void* element) {
    if (!element) return;
    const LockGuard guard(m_lock);
    m_elements->Free(element);
    --m_elementsOut;
    ReleaseIfUnused();
}

void GlobalPool::ReleaseIfUnused() {
    if (!m_open && m_elementsOut == 0) m_elements.reset();
}

GlobalPool& FileHandlePool() {
    static Immortal<GlobalPool> pool;
    return *pool;
}

GlobalPool& TimerAgentPool() {
    static Immortal<GlobalPool> pool;
    return *pool;
}

GlobalPool& WaiterNodePool() {
    static Immortal<GlobalPool> pool;
    return *pool;
}

void* AllocPooledWaiter() {
    return WaiterNodePool().Alloc();
}

void FreePooledWaiter(void* node) {
    WaiterNodePool().Free(node);
}

}  // namespace kiv
