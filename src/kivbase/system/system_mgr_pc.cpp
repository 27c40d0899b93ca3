#include <atomic>

#include "kivbase/os/desktop.h"
#include "kivbase/os/machine.h"
#include "kivbase/os/modules.h"
#include "kivbase/os/registry.h"
#include "kivbase/system/adapter_choice.h"
#include "kivbase/system/device_identifier.h"
#include "kivbase/system/network_folder.h"
#include "kivbase/system/outputs.h"
#include "kivbase/system/system_mgr.h"

using namespace kiv;

namespace {

constexpr WideView kDesktopName = KIV_W("Win32 Desktop");

/// 0 until it is known. It outlives the manager.
constinit std::atomic<uint32_t> g_volumeSerial{0};

std::optional<uint32_t> SystemVolumeSerial() {
    if (const uint32_t known = g_volumeSerial) return known;
    auto serial = os::ReadSystemVolumeSerial();
    if (serial == 0u) serial = os::ReadSystemVolumeSerialFromFile();
    g_volumeSerial = serial.value_or(0);
    return serial;
}

}  // namespace

bool CKivSystemMgrPc::GetDeviceName(KivWChar* out, int size) {
    WriteText(kDesktopName, out, size);
    return true;
}

bool CKivSystemMgrPc::GetPlatformType(KivWChar* out, int size) {
    WriteText(kDesktopName, out, size);
    return true;
}

int CKivSystemMgrPc::GetUNCPath(char* out) {
    const auto folder = NetworkFolderOf(os::ModulePath(nullptr).View(), os::ReadDisplayName);
    if (!folder) return -1;
    WriteText(folder->view(), out, kKivUNCPathSize);
    return 0;
}

bool CKivSystemMgrPc::HasPCMCIASupport() {
    uint32_t version = eKivOSUnknown;
    if (GetOSVersion(&version, nullptr, 0) != 0) return false;
    const bool is9x = version >= eKivOSWindows95 && version <= eKivOSWindowsMe;
    const KivWChar* path = is9x ? KIV_W("Enum\\PCMCIA") : KIV_W("System\\CurrentControlSet\\Enum\\PCMCIA");
    const os::RegistryKey key(os::RegistryHive::LocalMachine, path, os::RegistryAccess::Query);
    return key.Status() == os::kRegistryOk;
}

int CKivSystemMgrPc::GetMACAddress(char* out, uint32_t* addressNumber, uint32_t* interfaceIndex) {
    AdapterChoice choice;
    os::VisitInterfaces(choice);
    return choice.Report(out, addressNumber, interfaceIndex);
}

int CKivSystemMgrPc::GetVolumeSerialNumber(const char*, uint32_t* serial) {
    const auto found = SystemVolumeSerial();
    WriteIfWanted(serial, found.value_or(0));
    return found ? 0 : -1;
}

int CKivSystemMgrPc::GetHostName(char* hostName, char* fullName) {
    os::HostNames names;
    if (!os::ReadHostNames(names)) return -1;
    WriteText(names.own, hostName, kKivHostNameSize);
    if (*names.official) WriteText(names.official, fullName, kKivHostNameSize);
    return 0;
}

int CKivSystemMgrPc::GetUniqueSystemID(char* out, int size) {
    if (!out || size < kKivSystemIDSize) return kKivSystemIDNoRoom;
    os::HardwareInventory hardware;
    if (!hardware.IsConnected()) return kKivSystemIDNoConnection;
    return BuildDeviceIdentifier(hardware, std::span(out, size).first<kKivSystemIDSize>());
}
