#include "kivbase/os/processes.h"

#include <windows.h>

#include "kivbase/core/heap.h"

namespace kiv::os {

bool StartProcess(const KivWChar* commandLine) {
    const HeapArray<wchar_t> writable(Mem_WStrDup(commandLine));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!writable || !CreateProcessW(nullptr, writable.get(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                     &startup, &started)) {
        return false;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

}  // namespace kiv::os
