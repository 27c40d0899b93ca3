/// @file
/// `FileFacts` from either of the system's records that hold them.
#pragma once

#include <windows.h>

#include "kivbase/os/file_system.h"

namespace kiv::os {

constexpr uint64_t JoinHalves(DWORD high, DWORD low) {
    return uint64_t{high} << 32 | low;
}

template <class Record>
FileFacts FactsOf(const Record& record) {
    constexpr uint64_t kTicksPerSecond = 10'000'000;
    constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;
    const bool isFolder = (record.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const uint64_t ticks =
        JoinHalves(record.ftLastWriteTime.dwHighDateTime, record.ftLastWriteTime.dwLowDateTime);
    return {isFolder, isFolder ? 0 : JoinHalves(record.nFileSizeHigh, record.nFileSizeLow),
            static_cast<int64_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970};
}

}  // namespace kiv::os
