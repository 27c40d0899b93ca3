// The shared base of the buffered handles, and the reading class.
#include <algorithm>
#include <cstring>

#include "kivbase/files/buffered_handles.h"
#include "kivbase/files/file_io.h"

CKivFileBuffer::CKivFileBuffer(KIVustring path, eAccessMode access, eBinaryMode binary, uint32_t flags,
                               CKivFileOptions* options)
    : CKivFileHandleBase(path, access, binary, flags, options), m_inner(FileOpen(path, access, binary)) {}

CKivFileBuffer::~CKivFileBuffer() {
    delete m_inner;
}

bool CKivFileBuffer::IsOpen() {
    return m_inner && m_inner->IsOpen();
}

KivLong CKivFileBuffer::Open() {
    return m_inner ? m_inner->Open() : -1;
}

KivLong CKivFileBuffer::Close() {
    return !m_inner || FileClose(m_inner) ? 0 : 1;
}

KivULong CKivFileBuffer::Read(void*, KivULong, KivLong) {
    return kWrongDirection;
}

KivULong CKivFileBuffer::Write(const void*, KivULong, KivLong) {
    return kWrongDirection;
}

KivLong CKivFileBuffer::Seek(KivLong offset, eSeekMode mode) {
    if (!m_inner) return -1;
    int64_t base = 0;
    if (mode == kSeekCurrent) base = m_bufferStart + m_cursor;
    if (mode == kSeekEnd) base = Length();
    const int64_t target = base + offset;
    if (base < 0 || target < 0 || target > UINT32_MAX) return -1;

    if (target >= m_bufferStart && target - m_bufferStart < m_valid) {
        m_cursor = static_cast<uint32_t>(target - m_bufferStart);
        return 0;
    }
    if (!PrepareToLeaveBuffer() || FileSeek(m_inner, static_cast<int32_t>(target), kSeekStart) != 0)
        return -1;
    EmptyBuffer(static_cast<uint32_t>(target));
    return 0;
}

KivLong CKivFileBuffer::Flush() {
    return -1;
}

KivLong CKivFileBuffer::Tell() {
    return static_cast<int32_t>(m_bufferStart + m_cursor);
}

KivLong CKivFileBuffer::Length() {
    return m_inner ? FileLength(m_inner) : -1;
}

bool CKivFileBuffer::PrepareToLeaveBuffer() {
    return true;
}

void CKivFileBuffer::AllocateBuffer(uint32_t size) {
    m_bufferSize = size;
    if (m_inner) m_bytes = kiv::AllocateArray<uint8_t>(size);
    if (!m_bytes) FileClose(m_inner);
}

void CKivFileBuffer::EmptyBuffer(uint32_t expected) {
    const int32_t position = FileTell(m_inner);
    m_bufferStart = position >= 0 ? static_cast<uint32_t>(position) : expected;
    m_cursor = 0;
    m_valid = 0;
}

CKivReadBuffer::CKivReadBuffer(KIVustring path, eAccessMode access, eBinaryMode binary, uint32_t flags,
                               CKivFileOptions* options)
    : CKivFileBuffer(path, access, binary, flags, options) {
    AllocateBuffer(m_readAheadSize);
}

KivULong CKivReadBuffer::Read(void* buffer, KivULong count, KivLong itemSize) {
    if (!m_inner) return 0;
    const uint32_t size = TransferSize(count, itemSize);
    const uint32_t taken = TakeBuffered(buffer, size);
    // A buffer that its refill did not fill reaches the end of the file, unless an error cut that refill
    // short.
    if (taken == size || (taken > 0 && m_valid < m_bufferSize && !m_refillFailed)) return taken;
    return taken + ReadBeyondBuffer(static_cast<uint8_t*>(buffer) + taken, size - taken);
}

KivLong CKivReadBuffer::Flush() {
    return 0;
}

uint32_t CKivReadBuffer::TakeBuffered(void* buffer, uint32_t size) {
    m_lastReadFailed = false;
    const uint32_t taken = std::min(size, m_valid - m_cursor);
    if (taken == 0) return 0;
    const uint8_t* bytes = m_bytes.get() + m_cursor;
    m_cursor += taken;
    std::memcpy(buffer, bytes, taken);
    return taken;
}

uint32_t CKivReadBuffer::ReadBeyondBuffer(void* buffer, uint32_t size) {
    if (!IsOpen()) return 0;
    uint32_t delivered = 0;
    const uint32_t position = m_bufferStart + m_cursor;
    if (size >= m_bufferSize) {
        delivered = FileRead(m_inner, buffer, size);
        EmptyBuffer(position + delivered);
    } else {
        EmptyBuffer(position);
        m_valid = FileRead(m_inner, m_bytes.get(), m_bufferSize);
        delivered = TakeBuffered(buffer, size);
    }
    m_refillFailed = m_inner->LastReadFailed();
    m_lastReadFailed = m_refillFailed && delivered < size;
    return delivered;
}
