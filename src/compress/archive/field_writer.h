/// @file
/// Writing the fields of a file, where anything short of all bytes is a failure.
#pragma once

#include <span>
#include <string_view>

#include "kivbase/core/little_endian.h"
#include "kivbase/files/file_io.h"

namespace kiv {

[[nodiscard]] inline bool WriteExactly(CKivFileHandleBase* file, std::span<const uint8_t> bytes) {
    return FileWrite(file, bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size();
}

[[nodiscard]] inline bool WriteExactly(CKivFileHandleBase* file, std::string_view text) {
    return WriteExactly(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

[[nodiscard]] inline bool WriteNumber(CKivFileHandleBase* file, uint32_t number) {
    uint8_t bytes[sizeof number];
    StoreLittle(bytes, number);
    return WriteExactly(file, bytes);
}

/// Closes a file, and tells whether all that was written to it is stored. `durably` also waits for the disk,
/// as is due before the only other copy of the data is given up.
[[nodiscard]] inline bool CloseWritten(OpenFile& file, bool durably) {
    const bool flushed = !durably || FileFlush(file.get()) == 0;
    return Close(file) && flushed;
}

}  // namespace kiv
