/// @file
/// The device identifier: what the processor, the BIOS and the base board report, one after the other.
///
/// Whatever is tied to a device depends on every byte of it, so its rules, odd ones included, are fixed.
#pragma once

#include "kivbase/os/hardware_inventory.h"
#include "kivbase/system/system_types.h"

namespace kiv {

/// Answers 0 or a `kKivSystemID...` code.
int BuildDeviceIdentifier(os::PropertySource& hardware, std::span<char, kKivSystemIDSize> out);

}  // namespace kiv
