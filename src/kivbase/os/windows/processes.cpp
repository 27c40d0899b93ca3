#include "kivbase/os/processes.h"

#include <windows.h>

#include "kivbase/core/heap.h"
#include "kivbase/os/windows/native_path.h"

namespace kiv::os {

bool StartProcess(const char* commandLine) {
    const std::string_view text = commandLine;
    const auto wide = AllocateArray<wchar_t>(text.size() + 1);
    if (!wide) return false;
    wide[WidenPath(text, {wide.get(), text.size()})] = 0;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, wide.get(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        return false;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

}  // namespace kiv::os
