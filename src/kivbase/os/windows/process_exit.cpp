#include "kivbase/os/process_exit.h"

#include <windows.h>

#include <cstdlib>

// Exported by ntdll.dll, but declared in no header.
extern "C" BOOLEAN NTAPI RtlDllShutdownInProgress();

namespace kiv::os {

void ExitOrderly(int code) {
    std::exit(code);
}

void ExitAtOnce(uint32_t code) {
    TerminateProcess(GetCurrentProcess(), code);
    std::abort();
}

bool OtherThreadsAreGone() {
    return RtlDllShutdownInProgress();
}

// Each DLL's entry point is told whether the process exits.
void WatchForProcessExit() {}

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
