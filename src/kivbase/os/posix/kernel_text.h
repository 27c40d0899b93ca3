/// @file
/// The short texts in which the kernel publishes its figures, below /proc and /sys.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <span>
#include <string_view>

namespace kiv::os {

/// As much of the text as fits into `buffer`; empty when it cannot be read.
inline std::string_view ReadKernelText(const char* path, std::span<char> buffer) {
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) return {};
    const ssize_t length = read(file, buffer.data(), buffer.size());
    close(file);
    return {buffer.data(), length > 0 ? static_cast<size_t>(length) : 0};
}

}  // namespace kiv::os
