#include "kivbase/os/hardware_inventory.h"

#include <cstdio>

#include "kivbase/os/posix/kernel_text.h"
#include "kivbase/os/posix/processor_signature.h"

namespace kiv::os {
namespace {

struct FirmwareText {
    std::string_view className;
    std::string_view property;
    const char* path;
};

/// Only the superuser may read the serial numbers.
constexpr FirmwareText kFirmwareTexts[] = {
    {"Win32_BIOS", "SerialNumber", "/sys/class/dmi/id/product_serial"},
    {"Win32_BIOS", "ReleaseDate", "/sys/class/dmi/id/bios_date"},
    {"Win32_BIOS", "SMBIOSBIOSVersion", "/sys/class/dmi/id/bios_version"},
    {"Win32_BaseBoard", "SerialNumber", "/sys/class/dmi/id/board_serial"},
    {"Win32_BaseBoard", "Model", "/sys/class/dmi/id/board_name"},
    {"Win32_BaseBoard", "Manufacturer", "/sys/class/dmi/id/board_vendor"},
};

bool ReadFirstLine(const char* path, std::span<char> out) {
    const std::string_view text = ReadKernelText(path, out.first(out.size() - 1));
    if (text.empty()) return false;
    out[text.substr(0, text.find('\n')).size()] = '\0';
    return true;
}

}  // namespace

HardwareInventory::HardwareInventory() : m_connected(true) {}

/// There is no connection to close.
HardwareInventory::~HardwareInventory() {}

bool HardwareInventory::Read(const char* className, const char* property, std::span<char> out) {
    using namespace std::string_view_literals;
    if (className == "Win32_Processor"sv && property == "ProcessorId"sv) {
        const ProcessorSignature signature = ReadProcessorSignature();
        std::snprintf(out.data(), out.size(), "%08X%08X", signature.features, signature.version);
        return true;
    }
    for (const FirmwareText& text : kFirmwareTexts) {
        if (text.className == className && text.property == property) return ReadFirstLine(text.path, out);
    }
    return false;
}

}  // namespace kiv::os
