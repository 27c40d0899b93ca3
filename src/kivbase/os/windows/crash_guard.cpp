#include "kivbase/os/crash_guard.h"

#include <windows.h>

namespace kiv::os {
namespace {

/// Enough for the debug-help library to load symbols and walk.
constexpr ULONG kOverflowReserveBytes = 192 * 1024;

/// The argument of `KivGuardedCall`, which relies on the order of the first two fields.
struct GuardedCall {
    void (*body)(void*);
    void* user;
    CrashFilter filter;
};

/// Where `KivGuardedCall` keeps its argument: just above the 32 bytes that belong to its callee.
constexpr size_t kCallSlot = 32;

}  // namespace

extern "C" {

bool KivGuardedCall(const GuardedCall* call);

/// `frame` is the stack pointer of `KivGuardedCall` after its prologue.
LONG KivGuardFilter(EXCEPTION_POINTERS* exception, char* frame) {
    const GuardedCall* call = *reinterpret_cast<const GuardedCall**>(frame + kCallSlot);
    return call->filter(call->user, exception->ExceptionRecord->ExceptionCode, exception);
}
}

// This compiler has no __try, so the frame that `__try { body(user); } __except (filter) {}` would make is
// written out. Its scope table has one entry: the guarded range, the filter, and where to go on after a
// handled crash. The nop keeps the call's return address inside the range.
asm(R"(
    .text
    .def KivGuardedCall; .scl 3; .type 32; .endef
    .seh_proc KivGuardedCall
KivGuardedCall:
    subq $40, %rsp
    .seh_stackalloc 40
    .seh_endprologue
    movq %rcx, 32(%rsp)
    movq (%rcx), %rax
    movq 8(%rcx), %rcx
.Lguard_begin:
    call *%rax
    nop
.Lguard_end:
    movl $1, %eax
    addq $40, %rsp
    ret
.Lguard_handled:
    xorl %eax, %eax
    addq $40, %rsp
    ret
    .seh_handler __C_specific_handler, @except
    .seh_handlerdata
    .long 1
    .rva .Lguard_begin, .Lguard_end, KivGuardFilter, .Lguard_handled
    .text
    .seh_endproc
)");

bool RunGuarded(void (*body)(void*), CrashFilter filter, void* user) {
    const GuardedCall call{body, user, filter};
    return KivGuardedCall(&call);
}

const void* ContextOf(void* exception) {
    return static_cast<EXCEPTION_POINTERS*>(exception)->ContextRecord;
}

OverflowReserve::OverflowReserve() {
    ULONG bytes = kOverflowReserveBytes;
    MEMORY_BASIC_INFORMATION stack;
    if (!SetThreadStackGuarantee(&bytes) || !VirtualQuery(&bytes, &stack, sizeof stack)) return;

    // A stack that is committed whole, as Wine's are, has its guard page below the guarantee. On any other
    // this page is not committed, and the call does nothing.
    DWORD protection = 0;
    char* top = static_cast<char*>(stack.AllocationBase) + kOverflowReserveBytes;
    VirtualProtect(top, 1, PAGE_READWRITE | PAGE_GUARD, &protection);
}

// The guarantee cannot be taken back; it ends with the thread.
OverflowReserve::~OverflowReserve() = default;

}  // namespace kiv::os
