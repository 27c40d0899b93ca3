#include "kivbase/system/os_name.h"

namespace kiv {
namespace {

/// Major and minor version as one number.
constexpr uint64_t Release(uint32_t major, uint32_t minor) {
    return uint64_t{major} << 32 | minor;
}

KIVustring PlainName(const os::SystemVersion& version) {
    return KIVustring::printf("Windows %d.%d", version.major, version.minor);
}

OsName NameOf9x(uint32_t minor) {
    switch (minor) {
        case 0: return {eKivOSWindows95, "Windows 95"};
        case 10: return {eKivOSWindows98, "Windows 98"};
        case 90: return {eKivOSWindowsMe, "Windows Me"};
        default: return {};
    }
}

OsName NameOfNT(const os::SystemVersion& version) {
    const KIVustring pack(version.servicePack);
    const auto inFull = [&](const char* name) {
        return KIVustring::printf("Windows %s %d.%d with ", name, version.major, version.minor) + pack;
    };

    const uint64_t release = Release(version.major, version.minor);
    if (release < Release(5, 0)) return {eKivOSWindowsNT, inFull("NT")};
    switch (release) {
        case Release(5, 0): return {eKivOSWindows2000, "Windows 2000 With " + pack};
        case Release(5, 1):
            if (version.isTablet) return {eKivOSWindowsXPTablet, "Windows XP TabletPC " + pack};
            return {eKivOSWindowsXP, "Windows XP " + pack};
        case Release(6, 0): return {eKivOSWindowsVista, inFull("Vista")};
        case Release(6, 1): return {eKivOSWindows7, inFull("7")};
        default: return {eKivOSOtherWindows, PlainName(version)};
    }
}

}  // namespace

std::optional<OsName> NameOfSystem(const os::SystemVersion& version) {
    switch (version.platform) {
        case os::Platform::Win32s: return OsName{eKivOSUnknown, PlainName(version)};
        case os::Platform::Windows9x: return NameOf9x(version.minor);
        case os::Platform::WindowsNT: return NameOfNT(version);
        default: return std::nullopt;
    }
}

}  // namespace kiv
