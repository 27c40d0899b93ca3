/// @file
/// Handles that put one buffer in front of an ordinary handle, to turn many small transfers into few.
///
/// The constructor opens the file. Only `Close` writes pending bytes: deleting a handle abandons them.
/// In text mode the buffer holds translated text, so positions are exact only while it is empty.
#pragma once

#include "kivbase/files/file_handle.h"

/// The buffer, the position and the inner handle, which the reading and the writing class share.
class KIVBASE_API CKivFileBuffer : public CKivFileHandleBase {
public:
    CKivFileBuffer(KIVustring path, eAccessMode access, eBinaryMode binary, uint32_t flags,
                   CKivFileOptions* options);
    CKivFileBuffer(const CKivFileBuffer&) = delete;
    CKivFileBuffer& operator=(const CKivFileBuffer&) = delete;
    ~CKivFileBuffer() override;

    bool IsOpen() override;
    KivLong Open() override;

    /// 0 on success, also when already closed; 1 on failure. The handle cannot be opened again.
    KivLong Close() override;

    /// Both answer `kWrongDirection`.
    KivULong Read(void* buffer, KivULong count, KivLong itemSize = 1) override;
    KivULong Write(const void* buffer, KivULong count, KivLong itemSize = 1) override;

    /// A target inside the buffer costs no file operation.
    KivLong Seek(KivLong offset, eSeekMode mode) override;

    KivLong Flush() override;
    KivLong Tell() override;
    KivLong Length() override;

protected:
    /// For the classes in the middle of the tree: the most derived one constructs this base.
    CKivFileBuffer() = default;

    /// Saves what would be lost when a seek empties the buffer.
    virtual bool PrepareToLeaveBuffer();

    /// Without memory, the inner handle is closed so that the open fails.
    void AllocateBuffer(uint32_t size);

    /// Starts an empty buffer at the inner handle's position, which is `expected` if it cannot tell.
    void EmptyBuffer(uint32_t expected);

    // The position is m_bufferStart + m_cursor, and m_cursor <= m_valid <= m_bufferSize. Unless there are
    // bytes to write out, the inner handle stands at the end of the valid bytes.
    kiv::HeapArray<uint8_t> m_bytes;
    uint32_t m_valid = 0;
    uint32_t m_cursor = 0;
    uint32_t m_bufferSize = CKivFileOptions::kDefaultReadBufferSize;
    uint32_t m_bufferStart = 0;
    CKivFileHandleBase* m_inner = nullptr;
};

class KIVBASE_API CKivReadBuffer : public virtual CKivFileBuffer {
public:
    CKivReadBuffer(KIVustring path, eAccessMode access, eBinaryMode binary, uint32_t flags,
                   CKivFileOptions* options);

    /// A read at least as large as the buffer goes past it.
    KivULong Read(void* buffer, KivULong count, KivLong itemSize = 1) override;

    KivLong Flush() override;

protected:
    CKivReadBuffer() = default;

    /// Copies out up to `size` of the buffer's unread bytes.
    uint32_t TakeBuffered(void* buffer, uint32_t size);

    /// Reads on from the file, once the buffer is used up and holds nothing to write out.
    uint32_t ReadBeyondBuffer(void* buffer, uint32_t size);

private:
    bool m_refillFailed = false;
};

/// When pending bytes cannot be written out they are dropped, the call that met the failure reports it, and
/// so does `Close`. `Length` then tells what the file really holds. From then on writes answer 0 and `Flush`
/// -1, so that no later byte lands where the dropped ones belong.
class KIVBASE_API CKivWriteBuffer : public virtual CKivFileBuffer {
public:
    CKivWriteBuffer(KIVustring path, eAccessMode access, eBinaryMode binary, uint32_t flags,
                    CKivFileOptions* options);

    KivLong Close() override;

    /// A write larger than the buffer goes past it.
    KivULong Write(const void* buffer, KivULong count, KivLong itemSize = 1) override;

    KivLong Flush() override;

    /// Counts pending bytes.
    KivLong Length() override;

protected:
    CKivWriteBuffer() = default;

    bool PrepareToLeaveBuffer() override;

    /// Hands pending bytes to the inner handle and empties the buffer, keeping the position.
    bool WriteOut();

private:
    void Store(const void* bytes, uint32_t size);
    uint32_t WriteBeyondBuffer(const uint8_t* bytes, uint32_t size);
    uint32_t WriteThrough(const void* bytes, uint32_t size);

    bool m_dirty = false;        ///< The buffer holds bytes that the inner handle does not have.
    bool m_uncommitted = false;  ///< The inner handle has bytes that it was not asked to flush.
    bool m_writeFailed = false;
};

/// Starts at the end of the file and stays there.
class KIVBASE_API CKivAppendBuffer : public CKivWriteBuffer {
public:
    CKivAppendBuffer(KIVustring path, eAccessMode access, eBinaryMode binary, uint32_t flags,
                     CKivFileOptions* options);

    /// Does nothing and answers 0.
    KivLong Seek(KivLong offset, eSeekMode mode) override;
};

/// One buffer, of the larger of the two sizes, and one position for both directions.
class KIVBASE_API CKivReadWriteBuffer : public CKivReadBuffer, public CKivWriteBuffer {
public:
    CKivReadWriteBuffer(KIVustring path, eAccessMode access, eBinaryMode binary, uint32_t flags,
                        CKivFileOptions* options);

    KivULong Read(void* buffer, KivULong count, KivLong itemSize = 1) override;
    KivLong Flush() override;
};
