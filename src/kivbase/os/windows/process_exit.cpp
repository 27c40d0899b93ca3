#include "kivbase/os/process_exit.h"

#include <windows.h>

#include <cstdlib>

namespace kiv::os {

void ExitOrderly(int code) {
    std::exit(code);
}

void ExitAtOnce(uint32_t code) {
    TerminateProcess(GetCurrentProcess(), code);
    std::abort();
}

bool OtherThreadsAreGone() {
    using Query = BOOLEAN(NTAPI*)();
    const FARPROC entry = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlDllShutdownInProgress");
    return entry && reinterpret_cast<Query>(reinterpret_cast<void*>(entry))();
}

void PostQuit(int code) {
    PostQuitMessage(code);
}

bool TakePostedQuit(int& code) {
    MSG message;
    if (!PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return false;
    code = static_cast<int>(message.wParam);
    return true;
}

}  // namespace kiv::os
