// The narrow tool-help records and functions have no names of their own while UNICODE is defined.
#undef UNICODE

#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

#include "kivbase/os/debug_help.h"
#include "kivbase/os/desktop.h"
#include "kivbase/os/windows/loaded_library.h"

namespace kiv::os {
namespace {

constexpr DWORD kModuleHandleBytes = 8096;

bool ListSnapshot(const wchar_t* libraryName, uint32_t processId, ModuleVisitor visit, void* user) {
    const LoadedLibrary library(libraryName);
    decltype(&CreateToolhelp32Snapshot) takeSnapshot;
    decltype(&Module32First) first, next;
    if (!library.Find("CreateToolhelp32Snapshot", takeSnapshot) || !library.Find("Module32First", first) ||
        !library.Find("Module32Next", next)) {
        return false;
    }
    const HANDLE snapshot = takeSnapshot(TH32CS_SNAPMODULE, processId);
    if (snapshot == INVALID_HANDLE_VALUE) return false;

    MODULEENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    const bool found = first(snapshot, &entry);
    for (bool more = found; more; more = next(snapshot, &entry)) {
        const auto base = reinterpret_cast<uint64_t>(entry.modBaseAddr);
        visit(user, {entry.szExePath, entry.szModule, base, entry.modBaseSize});
    }
    CloseHandle(snapshot);
    return found;
}

}  // namespace

bool ListModulesBySnapshot(uint32_t processId, ModuleVisitor visit, void* user) {
    return ListSnapshot(L"kernel32.dll", processId, visit, user) ||
           ListSnapshot(L"tlhelp32.dll", processId, visit, user);
}

bool ListModulesByStatus(void* process, ModuleVisitor visit, void* user) {
    const LoadedLibrary library(L"psapi.dll");
    decltype(&EnumProcessModules) enumerate;
    decltype(&GetModuleFileNameExA) readPath, readName;
    decltype(&GetModuleInformation) readExtent;
    if (!library.Find("EnumProcessModules", enumerate) || !library.Find("GetModuleFileNameExA", readPath) ||
        !library.Find("GetModuleBaseNameA", readName) || !library.Find("GetModuleInformation", readExtent)) {
        return false;
    }
    HMODULE modules[kModuleHandleBytes / sizeof(HMODULE)];
    DWORD needed = 0;
    if (!enumerate(process, modules, sizeof modules, &needed) || needed > sizeof modules) return false;

    for (const HMODULE module : std::span(modules, needed / sizeof(HMODULE))) {
        char path[MAX_PATH + 1] = "";
        char name[MAX_PATH + 1] = "";
        MODULEINFO extent = {};
        readPath(process, module, path, MAX_PATH);
        readName(process, module, name, MAX_PATH);
        readExtent(process, module, &extent, sizeof extent);
        visit(user, {path, name, reinterpret_cast<uint64_t>(extent.lpBaseOfDll), extent.SizeOfImage});
    }
    return needed > 0;
}

uint64_t ImageFileVersion(const char* imagePath) {
    wchar_t path[MAX_PATH + 1];
    if (!MultiByteToWideChar(CP_ACP, 0, imagePath, -1, path, std::size(path))) return 0;
    const auto [major, minor, build, revision] = ReadFileVersion(path).value_or(FileVersion{});
    return uint64_t{major} << 48 | uint64_t{minor} << 32 | uint64_t{build} << 16 | revision;
}

}  // namespace kiv::os
