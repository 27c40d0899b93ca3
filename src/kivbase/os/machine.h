/// @file
/// Raw facts about the machine: its system, processors, memory, volumes and screen.
#pragma once

#include <optional>

#include "kivbase/core/types.h"

namespace kiv::os {

/// The families of Windows. Linux is `Other`.
enum class Platform : uint32_t { Win32s = 0, Windows9x = 1, WindowsNT = 2, Other = 0xFFFFFFFF };

struct SystemVersion {
    static constexpr size_t kServicePackUnits = 128;

    Platform platform = Platform::Other;
    uint32_t major = 0;
    uint32_t minor = 0;
    KivWChar servicePack[kServicePackUnits] = {};
    bool isTablet = false;
};

SystemVersion ReadSystemVersion();

/// In Windows' numbering on both targets.
struct Processors {
    uint32_t type;
    uint32_t revision;  ///< The model in the second byte, the stepping in the first.
    uint32_t count;
    uint32_t oemId;
};

Processors ReadProcessors();

/// In bytes; 0 where a figure cannot be read.
struct MemoryFigures {
    uint64_t totalPhysical;
    uint64_t availablePhysical;
    uint64_t availableVirtual;  ///< This process's unused address space.
};

MemoryFigures ReadMemoryFigures();

struct VolumeSpace {
    uint64_t totalBytes;
    uint64_t freeBytes;
};

/// The volume of an existing folder. The seam can fail it as a query.
std::optional<VolumeSpace> ReadVolumeSpace(const char* folder);

/// The serial number of the volume that holds the system. Some drivers report 0.
std::optional<uint32_t> ReadSystemVolumeSerial();

/// The same by way of the first file in the volume's root that can be asked.
std::optional<uint32_t> ReadSystemVolumeSerialFromFile();

/// The primary screen; 0 by 0 and without a depth when there is none.
struct Screen {
    uint32_t width = 0;
    uint32_t height = 0;
    std::optional<uint32_t> bitsPerPixel;
};

Screen ReadScreen();

}  // namespace kiv::os
