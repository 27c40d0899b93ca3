/// @file
/// `CKivFileHandleMemory`, a file that is an array of bytes.
#pragma once

#include "kivbase/files/file_handle.h"

/// The array is the handle's own, or borrowed: then it must outlive the handle, and a write stores only the
/// bytes that fit. A write past the end of an own array fills the gap with zeros. No access mode empties the
/// array, and append mode is read-write mode: it starts at 0 and writes at the position.
class KIVBASE_API CKivFileHandleMemory : public CKivFileHandleBase {
public:
    explicit CKivFileHandleMemory(eAccessMode access);

    /// With `copy` the handle owns a copy of the bytes, without it borrows them. Null is an empty own array.
    CKivFileHandleMemory(const TVector<char>& data, bool copy, eAccessMode access);
    CKivFileHandleMemory(const char* data, uint32_t size, bool copy, eAccessMode access);

    bool IsOpen() override;

    /// Opening a closed handle goes back to position 0. Fails only when the copy could not be made.
    KivLong Open() override;

    KivLong Close() override;
    KivULong Read(void* buffer, KivULong count, KivLong itemSize = 1) override;
    KivULong Write(const void* buffer, KivULong count, KivLong itemSize = 1) override;
    KivLong Seek(KivLong offset, eSeekMode mode) override;
    KivLong Flush() override;
    KivLong Tell() override;
    KivLong Length() override;

    TVector<char>& ByteArray() { return m_data; }
    const TVector<char>& ByteArray() const { return m_data; }

private:
    bool Allows(eAccessMode direction) const;
    uint32_t BytesToEnd() const;

    TVector<char> m_data;
    uint32_t m_position = 0;
    bool m_open = false;
    bool m_copyFailed = false;
};
