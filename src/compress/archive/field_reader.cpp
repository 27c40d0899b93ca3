#include "compress/archive/field_reader.h"

#include "kivbase/core/little_endian.h"

namespace kiv {

bool FieldReader::ReadNumber(uint32_t& number) {
    uint8_t bytes[sizeof number];
    if (!Read(bytes)) return false;
    number = LoadLittle<uint32_t>(bytes);
    return true;
}

bool FieldReader::ReadBytes(ByteBuffer& bytes, uint32_t length) {
    return length <= Left() && bytes.Resize(length) && Read(bytes.Bytes());
}

bool FieldReader::ReadName(KIVustring& name, uint32_t length) {
    ByteBuffer bytes;
    if (length > kKivMaxStringLength || !ReadBytes(bytes, length)) return false;
    const std::string_view text(reinterpret_cast<const char*>(bytes.Bytes().data()), length);
    name = KIVustring(text.substr(0, text.find('\0')));
    return true;
}

bool FieldReader::SkipTo(uint32_t consumed) {
    if (consumed < m_consumed || consumed > m_length) return false;
    const auto distance = static_cast<int32_t>(consumed - m_consumed);
    if (distance > 0 && FileSeek(m_file, distance, kSeekCurrent) != 0) return false;
    m_consumed = consumed;
    return true;
}

bool FieldReader::Read(std::span<uint8_t> bytes) {
    if (bytes.size() > Left()) return false;
    const uint32_t count = FileRead(m_file, bytes.data(), static_cast<uint32_t>(bytes.size()));
    m_consumed += count;
    return count == bytes.size();
}

}  // namespace kiv
