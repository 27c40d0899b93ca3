/// @file
/// What the system's file records and attributes say, in the layer's terms.
#pragma once

#include <windows.h>

#include "kivbase/core/time_records.h"
#include "kivbase/os/file_system.h"

namespace kiv::os {

constexpr uint64_t JoinHalves(DWORD high, DWORD low) {
    return uint64_t{high} << 32 | low;
}

constexpr int64_t EpochSecondsOf(const FILETIME& time) {
    const uint64_t intervals = JoinHalves(time.dwHighDateTime, time.dwLowDateTime);
    return static_cast<int64_t>(intervals / kIntervalsPerSecond) - kSecondsFrom1601To1970;
}

template <class Record>
FileFacts FactsOf(const Record& record) {
    const bool isFolder = (record.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return {isFolder, isFolder ? 0 : JoinHalves(record.nFileSizeHigh, record.nFileSizeLow),
            EpochSecondsOf(record.ftLastWriteTime), EpochSecondsOf(record.ftLastAccessTime),
            EpochSecondsOf(record.ftCreationTime)};
}

/// Windows enforces this mark itself. Wine leaves that to the file's permissions, which do not stop root.
inline bool IsReadOnly(const wchar_t* native) {
    const DWORD attributes = GetFileAttributesW(native);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

}  // namespace kiv::os
