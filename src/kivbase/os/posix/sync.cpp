/*
 * Builds sections and mutexes on recursive pthread mutexes, and events on `FutexEvent`. A section
 * lives in the caller's bytes, while a mutex or event is a heap-allocated `Handle` whose state
 * sits inside it or in a named region. The makers pass an initialiser down to `Handle::Open`, and
 * the other calls reach the state through `Get`. Mutexes also count the levels held through each
 * handle, which decides whether closing may free it.
 */
#include "kivbase/os/sync.h"

#include <pthread.h>

#include <cerrno>
#include <new>

#include "kivbase/os/posix/futex_event.h"
#include "kivbase/os/posix/named_region.h"
#include "kivbase/os/seam.h"

namespace kiv::os {
namespace {

static_assert(sizeof(pthread_mutex_t) <= kSectionSize);

pthread_mutex_t* AsSection(void* section) {
    return static_cast<pthread_mutex_t*>(section);
}

void InitRecursive(pthread_mutex_t* lock, bool outlivesOwner) {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    // Robust makes the next locker see `EOWNERDEAD` when an owner dies, instead of blocking for
    // ever; process-shared is needed for a mutex in a named region.
    if (outlivesOwner) {
        pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
        pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
    }
    pthread_mutex_init(lock, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

/// What a handle points to: a `State` of its own, or one in a named region.
template <class State>
class Handle {
public:
    bool Open(const char* kind, const KivWChar* name, NamedRegion::Initialiser initialise,
              const void* context) {
        // A null or empty name gives a private object, whose state is built in `m_unnamed`.
        if (name && *name) return m_region.Open(kind, name, sizeof(State), initialise, context);
        initialise(m_unnamed, context);
        return true;
    }

    bool IsNamed() const { return m_region.Data() != nullptr; }
    State* Get() { return static_cast<State*>(IsNamed() ? m_region.Data() : m_unnamed); }

private:
    NamedRegion m_region;
    alignas(State) unsigned char m_unnamed[sizeof(State)];
};

struct Mutex : Handle<pthread_mutex_t> {
    // Two acquires and one release leave 1 here, so `CloseMutex` keeps the handle.
    std::atomic<int> levelsHeld{0};
};

using Event = Handle<FutexEvent>;

template <class Object>
Object* Make(const char* kind, const KivWChar* name, NamedRegion::Initialiser initialise,
             const void* context) {
    auto* object = new (std::nothrow) Object;
    if (object && object->Open(kind, name, initialise, context)) return object;
    delete object;
    return nullptr;
}

}  // namespace

void InitSection(void* section) {
    InitRecursive(AsSection(section), false);
}

void DeleteSection(void* section) {
    pthread_mutex_destroy(AsSection(section));
}

void EnterSection(void* section) {
    pthread_mutex_lock(AsSection(section));
}

bool TryEnterSection(void* section) {
    return pthread_mutex_trylock(AsSection(section)) == 0;
}

void LeaveSection(void* section) {
    pthread_mutex_unlock(AsSection(section));
}

void* MakeMutex(const KivWChar* name) {
    const auto initialise = [](void* state, const void*) { InitRecursive(AsSection(state), true); };
    return Make<Mutex>("mutex", name, initialise, nullptr);
}

WaitResult AcquireMutex(void* mutex, bool wait) {
    auto* handle = static_cast<Mutex*>(mutex);
    if (!handle) return WaitResult::Failed;
    switch (wait ? pthread_mutex_lock(handle->Get()) : pthread_mutex_trylock(handle->Get())) {
        case 0: ++handle->levelsHeld; return WaitResult::Signalled;
        case EOWNERDEAD:
            // Without this call, the next unlock would leave the mutex permanently unusable.
            pthread_mutex_consistent(handle->Get());
            // Set, not incremented: an owner that died two levels deep left 2 behind, but the new
            // owner holds one.
            handle->levelsHeld = 1;
            return WaitResult::Abandoned;
        case EBUSY: return WaitResult::TimedOut;
        default: return WaitResult::Failed;
    }
}

void ReleaseMutex(void* mutex) {
    auto* handle = static_cast<Mutex*>(mutex);
    if (!handle) return;
    // Lowered while the lock is still held, since after the unlock another thread may acquire or
    // close the handle. A refused unlock, such as one by a thread that is not the owner, puts the
    // level back.
    --handle->levelsHeld;
    if (pthread_mutex_unlock(handle->Get()) != 0) ++handle->levelsHeld;
}

void CloseMutex(void* mutex) {
    auto* handle = static_cast<Mutex*>(mutex);
    // The C library keeps a held mutex on a list of its owner's, so that one's memory has to stay.
    if (!handle || handle->levelsHeld > 0) return;
    // A named mutex is not destroyed here, because other handles may still be using it.
    if (!handle->IsNamed()) pthread_mutex_destroy(handle->Get());
    delete handle;
}

void* MakeEvent(bool manualReset, const KivWChar* name) {
    if (SeamFailsHandle()) return nullptr;
    const auto initialise = [](void* state, const void* manual) {
        new (state) FutexEvent(*static_cast<const bool*>(manual));
    };
    // The initialiser reads `manualReset` through this pointer, which is valid only during the
    // call.
    return Make<Event>("event", name, initialise, &manualReset);
}

WaitResult WaitForEvent(void* event, uint32_t ms) {
    if (!event) return WaitResult::Failed;
    return static_cast<Event*>(event)->Get()->Wait(ms) ? WaitResult::Signalled : WaitResult::TimedOut;
}

void SetEvent(void* event) {
    if (event) static_cast<Event*>(event)->Get()->Set();
}

void ResetEvent(void* event) {
    if (event) static_cast<Event*>(event)->Get()->Reset();
}

void CloseEvent(void* event) {
    delete static_cast<Event*>(event);
}

}  // namespace kiv::os
