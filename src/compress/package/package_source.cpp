#include "compress/package/package_source.h"

#include "compress/package/signature.h"
#include "kivbase/files/file_io.h"
#include "kivbase/system/clock.h"

namespace kiv::xpds {

void PackageSource::MoveTo(uint64_t position) {
    const auto offset = static_cast<int32_t>(position);
    // A host's handle that cannot seek will do for as long as it is in the right place anyway.
    m_inPlace = position <= kMaxPackageSize &&
                (FileSeek(m_handle, offset, kSeekStart) == 0 || FileTell(m_handle) == offset);
}

std::span<uint8_t> PackageSource::Read(std::span<uint8_t> buffer) {
    if (!m_inPlace) return {};
    const uint32_t start = TIME_GetTickCount();
    const uint32_t count = FileRead(m_handle, buffer.data(), static_cast<uint32_t>(buffer.size()));
    m_readTime += TIME_GetTickCount() - start;
    return buffer.first(count <= buffer.size() ? count : 0);  // Some handles answer -1 for a failure.
}

}  // namespace kiv::xpds
