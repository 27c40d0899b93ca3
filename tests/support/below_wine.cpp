#include "support/below_wine.h"

#if defined(_WIN32)
#include <windows.h>

namespace kiv::test {

bool StartBelowWine(const wchar_t* program, std::wstring arguments) {
    std::wstring command = L"run " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessW(program, command.data(), nullptr, nullptr, false, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

std::wstring QuotedBelowWine(const std::filesystem::path& path) {
    return L'"' + path.generic_wstring() + L'"';
}

}  // namespace kiv::test
#endif
