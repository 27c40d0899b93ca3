/// @file
/// The machine's network interfaces and names, and whether the internet can be reached.
#pragma once

#include <span>

#include "kivbase/core/types.h"

namespace kiv::os {

/// Interface types, as the interface table of SNMP numbers them.
inline constexpr int32_t kOtherInterface = 1;
inline constexpr int32_t kEthernetInterface = 6;

class InterfaceVisitor {
public:
    /// `address` is the physical address, of any length, and lasts only for the call.
    virtual void Visit(int32_t type, std::span<const uint8_t> address) = 0;

protected:
    ~InterfaceVisitor() = default;
};

/// Visits the rows of the interface table in order; none when it cannot be read.
void VisitInterfaces(InterfaceVisitor& visitor);

struct HostNames {
    static constexpr size_t kSize = 256;

    char own[kSize] = {};
    char official[kSize] = {};  ///< Empty when the look-up failed.
};

/// May ask a name server.
bool ReadHostNames(HostNames& names);

/// Tries to connect to the host of a web address. Answers 0, or a Windows error code.
KIVBASE_API uint32_t ProbeInternet(const char* url);

}  // namespace kiv::os
