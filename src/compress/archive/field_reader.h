/// @file
/// Reading the fields of a file whose lengths cannot be trusted.
#pragma once

#include "compress/archive/byte_buffer.h"
#include "kivbase/files/file_io.h"

namespace kiv {

/// Whether the file gave all of the bytes.
[[nodiscard]] inline bool ReadExactly(CKivFileHandleBase* file, std::span<uint8_t> bytes) {
    return FileRead(file, bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size();
}

/// Reads a stretch of a borrowed file, from its position on. A field is read whole or fails, and one that
/// would pass the end of the stretch fails before it sizes anything.
class FieldReader {
public:
    FieldReader(CKivFileHandleBase* file, uint32_t length) : m_file(file), m_length(length) {}

    uint32_t Consumed() const { return m_consumed; }
    uint32_t Left() const { return m_length - m_consumed; }

    [[nodiscard]] bool ReadNumber(uint32_t& number);
    [[nodiscard]] bool ReadBytes(ByteBuffer& bytes, uint32_t length);

    /// The name ends at its first zero byte, as it does for the file system.
    [[nodiscard]] bool ReadName(KIVustring& name, uint32_t length);

    /// Goes on after the first `consumed` bytes of the stretch.
    [[nodiscard]] bool SkipTo(uint32_t consumed);

private:
    bool Read(std::span<uint8_t> bytes);

    CKivFileHandleBase* m_file;
    uint32_t m_length;
    uint32_t m_consumed = 0;
};

}  // namespace kiv
