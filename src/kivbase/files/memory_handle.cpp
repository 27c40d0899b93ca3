#include "kivbase/files/memory_handle.h"

#include <algorithm>
#include <cstring>

CKivFileHandleMemory::CKivFileHandleMemory(eAccessMode access) {
    m_accessMode = access;
}

CKivFileHandleMemory::CKivFileHandleMemory(const TVector<char>& data, bool copy, eAccessMode access)
    : CKivFileHandleMemory(data.Data(), data.Count(), copy, access) {}

CKivFileHandleMemory::CKivFileHandleMemory(const char* data, uint32_t size, bool copy, eAccessMode access)
    : m_data(copy ? nullptr : const_cast<char*>(data), copy || !data ? 0 : size, false, false) {
    m_accessMode = access;
    if (!copy || !data || size == 0) return;
    m_copyFailed = !m_data.SetSize(size) || !m_data.SetCount(size);
    if (!m_copyFailed) std::memcpy(m_data.Data(), data, size);
}

bool CKivFileHandleMemory::IsOpen() {
    return m_open;
}

KivLong CKivFileHandleMemory::Open() {
    if (m_copyFailed) return -1;
    if (!m_open) m_position = 0;
    m_open = true;
    return 0;
}

KivLong CKivFileHandleMemory::Close() {
    m_open = false;
    return 0;
}

KivULong CKivFileHandleMemory::Read(void* buffer, KivULong count, KivLong itemSize) {
    const uint32_t size = std::min(TransferSize(count, itemSize), BytesToEnd());
    if (!Allows(kAccessRead) || size == 0) return 0;
    std::memmove(buffer, m_data.Data() + m_position, size);
    m_position += size;
    return size;
}

KivULong CKivFileHandleMemory::Write(const void* buffer, KivULong count, KivLong itemSize) {
    uint32_t size = TransferSize(count, itemSize);
    if (!m_data.OwnsMemory()) size = std::min(size, BytesToEnd());
    if (!Allows(kAccessWrite) || size == 0 || size > UINT32_MAX - m_position) return 0;
    m_data.Replace(static_cast<const char*>(buffer), m_position, size);
    if (BytesToEnd() < size) return 0;  // the array could not grow
    m_position += size;
    return size;
}

KivLong CKivFileHandleMemory::Seek(KivLong offset, eSeekMode mode) {
    int64_t target = offset;
    switch (mode) {
        case kSeekStart: break;
        case kSeekCurrent: target += m_position; break;
        case kSeekEnd: target += m_data.Count(); break;
        default: return -1;
    }
    if (!m_open || target < 0 || target > UINT32_MAX) return -1;
    m_position = static_cast<uint32_t>(target);
    return 0;
}

KivLong CKivFileHandleMemory::Flush() {
    return m_open ? 0 : -1;
}

KivLong CKivFileHandleMemory::Tell() {
    return m_open ? static_cast<int32_t>(m_position) : -1;
}

KivLong CKivFileHandleMemory::Length() {
    return m_open ? static_cast<int32_t>(m_data.Count()) : -1;
}

bool CKivFileHandleMemory::Allows(eAccessMode direction) const {
    return m_open &&
           (m_accessMode == direction || m_accessMode == kAccessAppend || m_accessMode == kAccessReadWrite);
}

uint32_t CKivFileHandleMemory::BytesToEnd() const {
    return m_data.Count() - std::min(m_position, m_data.Count());
}
