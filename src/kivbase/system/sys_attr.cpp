#include "kivbase/system/sys_attr.h"

#include <array>

#include "kivbase/os/process_exit.h"
#include "kivbase/system/system_functions.h"
#include "kivbase/text/ustring.h"

namespace {

constexpr int kTextSize = 255;
constexpr int kRuleLength = 79;

/// The exit handler may write a log's first header, under the loader's lock. There nothing may load a module
/// or call the window system.
bool IsOutsideExitHandler() {
    return !kiv::os::OtherThreadsAreGone();
}

void AppendRule(KIVustring& block, char corner) {
    block += corner;
    for (int dash = 0; dash < kRuleLength; ++dash) block += '-';
    block += "\r\n";
}

}  // namespace

CSysAttr::~CSysAttr() = default;

int CSysAttr::GetAppVersionString(KIVustring& out) const {
    KIVustring version;
    if (IsOutsideExitHandler()) System_GetBuildVersionNumber(version);
    out = "AppVersion = " + version;
    return 0;
}

int CSysAttr::GetDeviceString(KIVustring& out) const {
    KivWChar platform[kTextSize] = {};
    KivWChar device[kTextSize] = {};
    System_GetPlatformType(platform, kTextSize);
    System_GetDeviceName(device, kTextSize);
    out = "Platform = " + KIVustring(platform) + ", DeviceName = " + KIVustring(device);
    return 0;
}

int CSysAttr::GetHwIDString(KIVustring& out) const {
    char identifier[kTextSize] = {};
    out = "DeviceID = ";
    if (System_GetUniqueSystemID(identifier, kTextSize) == 0) out += identifier;
    return 0;
}

int CSysAttr::GetCPUString(KIVustring& out) const {
    uint32_t type = 0;
    uint32_t revision = 0;
    uint32_t count = 0;
    uint32_t oemId = 0;
    System_GetSystemInfo(&type, &revision, &count, &oemId);
    out = KIVustring::printf("CPUType = %d, CPURevision = %d, NumberOfCPUs = %d, CPU_OEM_ID = %d", type,
                             revision, count, oemId);
    return 0;
}

int CSysAttr::GetOSString(KIVustring& out) const {
    uint32_t versionId = 0;
    char name[kTextSize] = {};
    System_GetOSVersion(&versionId, name, kTextSize);
    out = KIVustring::printf("OSName = %s, OSVersionID = %d", name, versionId);
    return 0;
}

int CSysAttr::GetMemoryString(KIVustring& out) const {
    uint32_t flashBytes = 0;
    uint32_t ramBytes = 0;
    System_GetMemorySize(&flashBytes, &ramBytes);
    out = KIVustring::printf("RAMSize = %d, FlashStorageSize = %d", ramBytes, flashBytes);
    return 0;
}

int CSysAttr::GetDisplayString(KIVustring& out) const {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerPixel = 0;
    if (IsOutsideExitHandler()) System_GetDisplayInfo(&width, &height, &bitsPerPixel);
    out = KIVustring::printf("Display = %d x %d x %d bpp", width, height, bitsPerPixel);
    return 0;
}

int CSysAttr::DumpAllSysAttrStrings(KIVustring& out) const {
    constexpr std::array kLines{&CSysAttr::GetAppVersionString, &CSysAttr::GetDeviceString,
                                &CSysAttr::GetHwIDString,       &CSysAttr::GetCPUString,
                                &CSysAttr::GetOSString,         &CSysAttr::GetMemoryString,
                                &CSysAttr::GetDisplayString};
    out = "";
    AppendRule(out, ',');
    for (const auto describe : kLines) {
        KIVustring line;
        (this->*describe)(line);
        out += "| " + line + "\r\n";
    }
    AppendRule(out, '`');
    return 0;
}

CSysAttr* CreateSysAttr() {
    return new CSysAttr;
}
