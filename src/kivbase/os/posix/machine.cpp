#include "kivbase/os/machine.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <charconv>

#include "kivbase/os/posix/kernel_text.h"
#include "kivbase/os/posix/native_path.h"
#include "kivbase/os/posix/processor_signature.h"
#include "kivbase/os/seam.h"

namespace kiv::os {
namespace {

/// Enough for the first lines of /proc/meminfo.
constexpr size_t kTextSize = 256;

/// The first number after `label`, or 0.
uint64_t NumberAfter(std::string_view text, std::string_view label) {
    const size_t digits = std::min(text.find_first_of("0123456789", text.find(label)), text.size());
    uint64_t number = 0;
    std::from_chars(text.data() + digits, text.data() + text.size(), number);
    return number;
}

uint64_t UnusedAddressSpace() {
    constexpr rlim_t kUserSpace = rlim_t{1} << 47;
    rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    getrlimit(RLIMIT_AS, &limit);
    const uint64_t whole = std::min(limit.rlim_cur, kUserSpace);

    char buffer[kTextSize];
    const uint64_t used = NumberAfter(ReadKernelText("/proc/self/statm", buffer), "") * sysconf(_SC_PAGESIZE);
    return whole - std::min(used, whole);
}

}  // namespace

SystemVersion ReadSystemVersion() {
    return {};
}

Processors ReadProcessors() {
    constexpr uint32_t kTypeX8664 = 8664;
    constexpr uint32_t kArchitectureX8664 = 9;
    const uint32_t version = ReadProcessorSignature().version;
    const uint32_t stepping = version & 0xF;
    const uint32_t model = (version >> 4 & 0xF) | (version >> 12 & 0xF0);
    const auto count = static_cast<uint32_t>(std::max(sysconf(_SC_NPROCESSORS_ONLN), 1L));
    return {kTypeX8664, model << 8 | stepping, count, kArchitectureX8664};
}

MemoryFigures ReadMemoryFigures() {
    constexpr uint64_t kKilobyte = 1024;
    char buffer[kTextSize];
    const std::string_view text = ReadKernelText("/proc/meminfo", buffer);
    return {NumberAfter(text, "MemTotal:") * kKilobyte, NumberAfter(text, "MemAvailable:") * kKilobyte,
            UnusedAddressSpace()};
}

std::optional<VolumeSpace> ReadVolumeSpace(const char* folder) {
    if (SeamFails(FileOperation::Query)) return std::nullopt;
    const NativePath path(folder);
    struct stat status {};
    struct statvfs volume {};
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    if (statvfs(path.c_str(), &volume) != 0) return std::nullopt;
    return VolumeSpace{volume.f_blocks * volume.f_frsize, volume.f_bavail * volume.f_frsize};
}

std::optional<uint32_t> ReadSystemVolumeSerial() {
    struct statvfs volume {};
    if (statvfs("/", &volume) != 0) return std::nullopt;
    return static_cast<uint32_t>(volume.f_fsid);
}

std::optional<uint32_t> ReadSystemVolumeSerialFromFile() {
    struct stat root {};
    if (stat("/", &root) != 0) return std::nullopt;
    return static_cast<uint32_t>(root.st_dev);
}

Screen ReadScreen() {
    return {};
}

}  // namespace kiv::os
