// The signal handler only captures the stack and jumps back to the guard. The filter then runs as ordinary
// code, where it may allocate and has the whole stack to itself.
#include "kivbase/os/crash_guard.h"

#include <sys/mman.h>
#include <ucontext.h>

#include <csetjmp>
#include <csignal>
#include <cstdlib>

#include "kivbase/os/posix/stack_trace.h"

namespace kiv::os {
namespace {

/// A breakpoint is not among them: it stays with the debugger.
constexpr std::array kCrashSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE};
constexpr size_t kHandlerStackBytes = 64 * 1024;

/// A bad access this near the stack pointer has run off the end of the stack.
constexpr greg_t kOverflowReachBytes = 64 * 1024;

struct Crash {
    int signal = 0;
    uint32_t code = 0;
    StackTrace trace;
};

struct Guard {
    sigjmp_buf landing;
    Guard* outer;
    Crash crash;
};

thread_local Guard* t_guard;
std::array<struct sigaction, NSIG> g_previousActions;

uint32_t CodeOf(const siginfo_t& info, const gregset_t& registers) {
    switch (info.si_signo) {
        case SIGBUS: return kInPageError;
        case SIGILL: return kIllegalInstruction;
        case SIGFPE: return kIntegerDivideByZero;
        default: break;
    }
    const greg_t distance = reinterpret_cast<greg_t>(info.si_addr) - registers[REG_RSP];
    return std::abs(distance) < kOverflowReachBytes ? kStackOverflow : kAccessViolation;
}

/// A call through a bad pointer leaves the thread where there is no code to unwind, so start at the caller.
void UndoWildCall(const siginfo_t& info, gregset_t& registers) {
    if (info.si_signo != SIGSEGV || reinterpret_cast<greg_t>(info.si_addr) != registers[REG_RIP]) return;
    registers[REG_RIP] = *reinterpret_cast<const greg_t*>(registers[REG_RSP]);
    registers[REG_RSP] += sizeof(greg_t);
}

/// Does what would have happened had our handler never been installed.
void RaiseUnguarded(int signal) {
    sigaction(signal, &g_previousActions[signal], nullptr);
    raise(signal);
}

void ForwardToPrevious(int signal, siginfo_t* info, void* context) {
    const struct sigaction& previous = g_previousActions[signal];
    if (previous.sa_handler == SIG_DFL || previous.sa_handler == SIG_IGN) {
        RaiseUnguarded(signal);
    } else if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(signal, info, context);
    } else {
        previous.sa_handler(signal);
    }
}

void OnCrashSignal(int signal, siginfo_t* info, void* context) {
    Guard* guard = t_guard;
    const bool isFault = info->si_code > 0;  // and not sent by somebody
    if (!guard || !isFault) return ForwardToPrevious(signal, info, context);

    // A smashed stack may crash the capture. That second signal lands with the frames found so far.
    if (guard->crash.signal == 0) {
        gregset_t& registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
        guard->crash.signal = signal;
        guard->crash.code = CodeOf(*info, registers);
        UndoWildCall(*info, registers);
        guard->crash.trace.CaptureInterrupted();
    }
    siglongjmp(guard->landing, 1);
}

void InstallHandlers() {
    struct sigaction action = {};
    action.sa_sigaction = OnCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    for (const int signal : kCrashSignals) sigaction(signal, &action, &g_previousActions[signal]);
}

/// At load: a thread that is killed while it installed them would leave every later guard waiting.
const bool g_handlersInstalled = (InstallHandlers(), true);

[[noreturn]] void PassOn(const Crash& crash) {
    if (Guard* outer = t_guard) {
        outer->crash = crash;
        siglongjmp(outer->landing, 1);
    }
    RaiseUnguarded(crash.signal);
    std::abort();
}

}  // namespace

bool RunGuarded(void (*body)(void*), CrashFilter filter, void* user) {
    Guard guard;
    guard.outer = t_guard;
    if (sigsetjmp(guard.landing, 1) == 0) {
        t_guard = &guard;
        body(user);
        t_guard = guard.outer;
        return true;
    }
    t_guard = guard.outer;
    if (filter(user, guard.crash.code, &guard.crash) == kPassCrashOn) PassOn(guard.crash);
    return false;
}

const void* ContextOf(void* exception) {
    return &static_cast<const Crash*>(exception)->trace;
}

OverflowReserve::OverflowReserve() {
    stack_t stack = {};
    if (sigaltstack(nullptr, &stack) != 0 || !(stack.ss_flags & SS_DISABLE)) return;

    void* storage =
        mmap(nullptr, kHandlerStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (storage == MAP_FAILED) return;
    m_storage = storage;
    stack = {.ss_sp = storage, .ss_flags = 0, .ss_size = kHandlerStackBytes};
    sigaltstack(&stack, nullptr);
}

OverflowReserve::~OverflowReserve() {
    if (!m_storage) return;
    const stack_t none = {.ss_sp = nullptr, .ss_flags = SS_DISABLE, .ss_size = 0};
    sigaltstack(&none, nullptr);
    munmap(m_storage, kHandlerStackBytes);
}

}  // namespace kiv::os
