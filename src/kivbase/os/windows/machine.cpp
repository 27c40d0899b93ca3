#include "kivbase/os/machine.h"

#include <algorithm>
#include <array>
#include <cwchar>

#include "kivbase/os/seam.h"
#include "kivbase/os/windows/handle.h"
#include "kivbase/os/windows/native_path.h"

namespace kiv::os {
namespace {

/// Room for a root folder and one name.
using RootPath = std::array<wchar_t, 2 * MAX_PATH>;

/// Such as "C:\".
RootPath SystemRoot() {
    RootPath root{};
    GetWindowsDirectoryW(root.data(), MAX_PATH);
    if (wchar_t* colon = std::wcschr(root.data(), L':')) colon[2] = 0;
    return root;
}

RootPath InRoot(RootPath root, const wchar_t* name) {
    std::wcsncat(root.data(), name, MAX_PATH - 1);
    return root;
}

std::optional<uint32_t> SerialOfFile(const wchar_t* path) {
    const OwnedHandle file = OpenExisting(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE);
    BY_HANDLE_FILE_INFORMATION facts;
    if (!file || !GetFileInformationByHandle(file.get(), &facts)) return std::nullopt;
    return facts.dwVolumeSerialNumber;
}

}  // namespace

SystemVersion ReadSystemVersion() {
    OSVERSIONINFOW native{};
    native.dwOSVersionInfoSize = sizeof native;
    SystemVersion version;
    if (!GetVersionExW(&native)) return version;
    version.platform = static_cast<Platform>(native.dwPlatformId);
    version.major = native.dwMajorVersion;
    version.minor = native.dwMinorVersion;
    std::copy_n(native.szCSDVersion, SystemVersion::kServicePackUnits - 1, version.servicePack);
    version.isTablet = GetSystemMetrics(SM_TABLETPC) != 0;
    return version;
}

Processors ReadProcessors() {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return {info.dwProcessorType, info.wProcessorRevision, info.dwNumberOfProcessors, info.dwOemId};
}

MemoryFigures ReadMemoryFigures() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    GlobalMemoryStatusEx(&status);
    return {status.ullTotalPhys, status.ullAvailPhys, status.ullAvailVirtual};
}

std::optional<VolumeSpace> ReadVolumeSpace(const char* folder) {
    ULARGE_INTEGER total;
    ULARGE_INTEGER free;
    if (SeamFails(FileOperation::Query)) return std::nullopt;
    if (!GetDiskFreeSpaceExW(NativePath(folder).c_str(), nullptr, &total, &free)) return std::nullopt;
    return VolumeSpace{total.QuadPart, free.QuadPart};
}

std::optional<uint32_t> ReadSystemVolumeSerial() {
    DWORD serial = 0;
    if (!GetVolumeInformationW(SystemRoot().data(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0)) {
        return std::nullopt;
    }
    return serial;
}

std::optional<uint32_t> ReadSystemVolumeSerialFromFile() {
    const RootPath root = SystemRoot();
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(InRoot(root, L"*").data(), &entry);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<uint32_t> serial;
    do {
        const bool isFile = !(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        if (isFile) serial = SerialOfFile(InRoot(root, entry.cFileName).data());
    } while (!serial && FindNextFileW(search, &entry));
    FindClose(search);
    return serial;
}

Screen ReadScreen() {
    Screen screen;
    screen.width = GetSystemMetrics(SM_CXSCREEN);
    screen.height = GetSystemMetrics(SM_CYSCREEN);
    if (HDC context = GetDC(nullptr)) {
        screen.bitsPerPixel = GetDeviceCaps(context, BITSPIXEL);
        ReleaseDC(nullptr, context);
    }
    return screen;
}

}  // namespace kiv::os
