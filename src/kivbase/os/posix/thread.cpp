#include "kivbase/os/thread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <new>

#include "kivbase/os/posix/futex_event.h"
#include "kivbase/os/seam.h"

namespace kiv::os {
namespace {

/// Shared by the running thread and the holder of its handle.
struct Thread {
    ThreadLaunch launch;
    uint32_t id;
    pthread_t native{};
    FutexEvent ended{true};
    std::atomic<int> owners{2};

    void Release() {
        if (--owners == 0) delete this;
    }
};

thread_local Thread* t_thread;
thread_local uint32_t t_id;

/// Ids are our own, because the creator has to know one before its thread has run.
uint32_t NewThreadId() {
    static constinit std::atomic<uint32_t> next{1};
    return next++;
}

int KillSignal() {
    return SIGRTMAX - 1;
}

void BlockKillSignal(int how, sigset_t* previous) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, KillSignal());
    pthread_sigmask(how, &signals, previous);
}

/// A killed thread sleeps for ever. Cancelling it would unwind its stack, which Windows does not do.
void Park(int) {
    t_thread->ended.Set();
    for (;;) pause();
}

void EndThread(void*) {
    BlockKillSignal(SIG_BLOCK, nullptr);
    t_thread->ended.Set();
    t_thread->Release();
}

void ApplyPriority(int priority) {
    if (priority == 0) return;
    const auto self = static_cast<id_t>(gettid());
    setpriority(PRIO_PROCESS, self, getpriority(PRIO_PROCESS, self) - priority);
}

void* RunThread(void* parameter) {
    t_thread = static_cast<Thread*>(parameter);
    t_id = t_thread->id;
    ApplyPriority(t_thread->launch.priority);

    pthread_cleanup_push(EndThread, nullptr);  // also when the routine leaves through pthread_exit
    BlockKillSignal(SIG_UNBLOCK, nullptr);
    t_thread->launch.routine(t_thread->launch.argument);
    pthread_cleanup_pop(1);
    return nullptr;
}

/// The thread begins with the kill signal blocked, until it knows who it is.
bool Launch(Thread& thread) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    size_t stackSize = 0;
    pthread_attr_getstacksize(&attributes, &stackSize);
    stackSize = std::max({thread.launch.stackSize, stackSize, kLeastStackSize});
    pthread_attr_setstacksize(&attributes, stackSize);

    sigset_t mask;
    BlockKillSignal(SIG_BLOCK, &mask);
    const bool started = !SeamFailsAllocation(stackSize) &&
                         pthread_create(&thread.native, &attributes, RunThread, &thread) == 0;
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    pthread_attr_destroy(&attributes);
    return started;
}

}  // namespace

void* StartThread(const ThreadLaunch& launch, uint32_t& id) {
    auto* thread = new (std::nothrow) Thread{launch, NewThreadId()};
    if (thread && Launch(*thread)) {
        id = thread->id;
        return thread;
    }
    delete thread;
    return nullptr;
}

bool IsThreadAlive(void* thread) {
    return !static_cast<Thread*>(thread)->ended.Wait(0);
}

void KillThread(void* thread) {
    struct sigaction action {};
    action.sa_handler = Park;
    sigfillset(&action.sa_mask);
    sigaction(KillSignal(), &action, nullptr);

    auto* victim = static_cast<Thread*>(thread);
    // Repeated, because the thread sanitizer holds a signal back until the thread next wakes.
    constexpr uint32_t kRepeatMs = 10;
    while (pthread_kill(victim->native, KillSignal()) == 0 && !victim->ended.Wait(kRepeatMs)) {
    }
}

void CloseThread(void* thread) {
    pthread_detach(static_cast<Thread*>(thread)->native);
    static_cast<Thread*>(thread)->Release();
}

uint32_t CurrentThreadId() {
    if (t_id == 0) t_id = NewThreadId();
    return t_id;
}

void SleepMs(uint32_t ms) {
    if (ms == 0) {
        sched_yield();
    } else {
        FutexEvent(true).Wait(ms);
    }
}

}  // namespace kiv::os
