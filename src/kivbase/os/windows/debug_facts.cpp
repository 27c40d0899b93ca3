#include "kivbase/os/debug_facts.h"

#include <windows.h>

#include <cstring>

namespace kiv::os {
namespace {

DWORD SizeOf(std::span<char> buffer) {
    return static_cast<DWORD>(buffer.size());
}

bool Fitted(DWORD length, std::span<char> buffer) {
    return length > 0 && length < buffer.size();
}

}  // namespace

bool ReadEnvironment(const char* name, std::span<char> value) {
    return Fitted(GetEnvironmentVariableA(name, value.data(), SizeOf(value)), value);
}

bool ReadCurrentFolder(std::span<char> path) {
    return Fitted(GetCurrentDirectoryA(SizeOf(path), path.data()), path);
}

bool ReadExecutablePath(std::span<char> path) {
    return Fitted(GetModuleFileNameA(nullptr, path.data(), SizeOf(path)), path);
}

bool ReadUserName(std::span<char> name) {
    DWORD size = SizeOf(name);
    return GetUserNameA(name.data(), &size);
}

bool ReadSystemRelease(SystemRelease& release) {
    OSVERSIONINFOEXA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&version))) return false;

    release.major = static_cast<int>(version.dwMajorVersion);
    release.minor = static_cast<int>(version.dwMinorVersion);
    release.build = static_cast<int>(version.dwBuildNumber);
    static_assert(sizeof release.servicePack == sizeof version.szCSDVersion);
    std::memcpy(release.servicePack, version.szCSDVersion, sizeof release.servicePack);
    release.servicePackMajor = version.wServicePackMajor;
    release.servicePackMinor = version.wServicePackMinor;
    return true;
}

void* CurrentProcessHandle() {
    return GetCurrentProcess();
}

void* CurrentThreadHandle() {
    return GetCurrentThread();
}

uint32_t OwnProcessId() {
    return GetCurrentProcessId();
}

uint32_t LastErrorCode() {
    return GetLastError();
}

void SetLastErrorCode(uint32_t code) {
    SetLastError(code);
}

void WriteDebugOutput(const char* text) {
    OutputDebugStringA(text);
}

}  // namespace kiv::os
