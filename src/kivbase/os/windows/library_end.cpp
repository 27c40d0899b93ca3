// Each DLL of the libraries starts in `KivLibraryEntry`, which hands everything to the runtime's own entry
// except the detach at the process's exit.
#include "kivbase/os/library_end.h"

#include <windows.h>

// The entry point of the compiler's runtime for a DLL, declared in no header.
extern "C" BOOL WINAPI DllMainCRTStartup(HINSTANCE instance, DWORD reason, void* reserved);

namespace {

void (*g_atExit)() = nullptr;
void (*g_atUnload)() = nullptr;

}  // namespace

namespace kiv::os {

void OnLibraryEnd(void (*atExit)(), void (*atUnload)()) {
    g_atExit = atExit;
    g_atUnload = atUnload;
}

}  // namespace kiv::os

/// At the exit every other thread has been killed, perhaps inside the runtime's heap or inside the system's
/// wait on one of its locks. The runtime's detach would free its tables there and could wait for a dead
/// thread for ever, so the library only closes itself and leaves the rest to the system. An unload tears the
/// library down first, while all that it uses is still there.
extern "C" BOOL WINAPI KivLibraryEntry(HINSTANCE instance, DWORD reason, void* reserved) {
    if (reason == DLL_PROCESS_DETACH) {
        const bool exiting = reserved != nullptr;
        void (*ending)() = exiting ? g_atExit : g_atUnload;
        if (ending) ending();
        if (exiting) return TRUE;
    }
    return DllMainCRTStartup(instance, reason, reserved);
}
