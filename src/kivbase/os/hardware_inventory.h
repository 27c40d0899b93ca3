/// @file
/// The serial numbers and names that the system's management service keeps about the hardware.
#pragma once

#include <span>

namespace kiv::os {

class PropertySource {
public:
    /// Writes a property, such as "SerialNumber" of "Win32_BIOS", as terminated UTF-8 cut to fit. It comes
    /// from the first object of the class that has it as a text: a number is never found.
    /// False leaves `out` as it was.
    virtual bool Read(const char* className, const char* property, std::span<char> out) = 0;

protected:
    ~PropertySource() = default;
};

/// A connection to the service, for the thread that made it. Linux answers the same names from the
/// processor and the firmware's tables.
class HardwareInventory final : public PropertySource {
public:
    HardwareInventory();
    ~HardwareInventory();
    HardwareInventory(const HardwareInventory&) = delete;
    HardwareInventory& operator=(const HardwareInventory&) = delete;

    bool IsConnected() const { return m_connected; }
    bool Read(const char* className, const char* property, std::span<char> out) override;

private:
    [[maybe_unused]] bool m_joinedCom = false;
    [[maybe_unused]] void* m_services = nullptr;
    bool m_connected = false;
};

}  // namespace kiv::os
