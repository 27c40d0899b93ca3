#include "kivbase/core/global_pools.h"

#include "kivbase/core/immortal.h"
#include "kivbase/core/pool_seam.h"
#include "kivbase/core/semaphore.h"
#include "kivbase/os/clock.h"
#include "kivbase/os/thread.h"

namespace kiv {
namespace {

constexpr uint32_t kBlockSize = 4096;

/// How often a waiter without an event looks for a count.
constexpr uint32_t kCountPollMs = 1;

}  // namespace

void GlobalPool::Open(uint32_t elementSize) {
    const LockGuard guard(m_lock);
    if (!m_elements) m_elements.emplace(elementSize, kSyncCritSec, kBlockSize);
    m_open = true;
}

void GlobalPool::Close() {
    const LockGuard guard(m_lock);
    m_open = false;
    ReleaseIfUnused();
}

void* GlobalPool::Alloc(bool noHandler) {
    if (SeamFailsPooled(noHandler) || !AddUse()) return nullptr;
    void* element = m_elements->Alloc(noHandler);
    if (!element) DropUse();
    return element;
}

void GlobalPool::Free(void* element) {
    if (!element) return;
    m_elements->Free(element);
    DropUse();
}

bool GlobalPool::AddUse() {
    const LockGuard guard(m_lock);
    if (m_open) ++m_uses;
    return m_open;
}

void GlobalPool::DropUse() {
    const LockGuard guard(m_lock);
    --m_uses;
    ReleaseIfUnused();
}

void GlobalPool::ReleaseIfUnused() {
    if (!m_open && m_uses == 0) m_elements.reset();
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

// A wait can do without a node. And the handler's listeners may log, which would enter a reader/writer lock
// that already lists this thread, although it is only waiting.
void* AllocPooledWaiter() {
    return WaiterNodePool().Alloc(true);
}

void FreePooledWaiter(void* node) {
    WaiterNodePool().Free(node);
}

int PollForCount(bool (*take)(void* semaphore), void* semaphore, uint32_t ms) {
    const uint32_t start = os::TickCount();
    while (!take(semaphore)) {
        if (ms != kKivWaitForever && os::TickCount() - start >= ms) return kKivWaitTimedOut;
        os::SleepMs(kCountPollMs);
    }
    return kKivWaitSignalled;
}

}  // namespace kiv
