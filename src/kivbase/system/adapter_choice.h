/// @file
/// Which network adapter's address stands for the device. Licences may depend on it, so the rules are fixed.
#pragma once

#include <array>

#include "kivbase/os/network.h"
#include "kivbase/system/system_types.h"

namespace kiv {

/// Takes the last Ethernet row that has a real address.
class AdapterChoice final : public os::InterfaceVisitor {
public:
    void Visit(int32_t type, std::span<const uint8_t> address) override;

    /// Answers as `CKivSystemMgrBase::GetMACAddress` does.
    int Report(char* text, uint32_t* number, uint32_t* row) const;

private:
    static constexpr size_t kAddressBytes = 6;

    std::array<uint8_t, kAddressBytes> m_address{};
    uint32_t m_rowsSeen = 0;
    uint32_t m_chosenRow = 0;  ///< From 1; 0 while there is none.
};

}  // namespace kiv
