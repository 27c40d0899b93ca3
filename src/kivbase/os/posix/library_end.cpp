#include "kivbase/os/library_end.h"

#include "kivbase/os/process_exit.h"

// The runtime's own registration: a handler that names this library runs at its unload or at the exit,
// whichever comes first.
extern "C" int __cxa_atexit(void (*handler)(void*), void* argument, void* library);
extern "C" void* __dso_handle;

namespace {

void (*g_atExit)() = nullptr;
void (*g_atUnload)() = nullptr;

void End(void*) {
    void (*ending)() = kiv::os::ProcessIsExiting() ? g_atExit : g_atUnload;
    if (ending) ending();
}

}  // namespace

namespace kiv::os {

void OnLibraryEnd(void (*atExit)(), void (*atUnload)()) {
    g_atExit = atExit;
    g_atUnload = atUnload;
    __cxa_atexit(End, nullptr, &__dso_handle);
    WatchForProcessExit();
}

}  // namespace kiv::os
