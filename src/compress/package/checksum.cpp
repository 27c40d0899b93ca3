/*
 * Computes the padded CRC-32 and checks a file against its entry, reading it through the buffer a
 * piece at a time.
 */
#include "compress/package/checksum.h"

#include "compress/archive/field_reader.h"
#include "compress/package/crc32.h"
#include "compress/package/signature.h"

namespace kiv::xpds {

void Checksum::Add(std::span<const uint8_t> bytes) {
    const auto count = static_cast<uint32_t>(bytes.size());
    m_crc = Crc32(m_crc, bytes);
    m_length += count;
}

uint32_t Checksum::Value() const {
    constexpr uint32_t kWordSize = 4;
    constexpr uint8_t kZeros[kWordSize] = {};
    // Five bytes need 4 - 1 = 3 zeros; for eight, the outer remainder turns 4 into 0. The padding
    // never enters `m_crc`, so more bytes can still be added.
    const uint32_t padding = (kWordSize - m_length % kWordSize) % kWordSize;
    return Crc32(m_crc, std::span(kZeros).first(padding));
}

Verdict Verify(const PackedFileInfo& entry, const KIVustring& path, uint64_t length, ByteBuffer& buffer) {
    const OpenFile file(FileOpen(path, kAccessRead));
    if (!file) return Verdict::Unreadable;
    // Comparing sizes first spares reading a file that cannot match.
    if (length != entry.size) return Verdict::Wrong;

    Checksum checksum;
    for (FieldReader reader(file.get(), entry.size); reader.Left() > 0;) {
        if (!reader.ReadBytes(buffer, std::min(reader.Left(), kTransferSize))) return Verdict::Unreadable;
        checksum.Add(buffer.Bytes());
    }
    return checksum.Value() == entry.crc ? Verdict::Right : Verdict::Wrong;
}

}  // namespace kiv::xpds
