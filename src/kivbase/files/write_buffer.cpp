// The buffered handles that write.
#include <algorithm>
#include <cstring>
#include <utility>

#include "kivbase/files/buffered_handles.h"
#include "kivbase/files/file_io.h"

namespace {

uint32_t SizeOrDefault(uint32_t size) {
    return size != 0 ? size : CKivFileOptions::kDefaultWriteBufferSize;
}

}  // namespace

// The buffer holds m_valid bytes that belong at m_bufferStart in the file, and m_cursor is the
// place of the next transfer within them. m_dirty marks bytes not yet handed to m_inner,
// m_uncommitted those handed over but not yet flushed there.
CKivWriteBuffer::CKivWriteBuffer(KIVustring path, eAccessMode access, eBinaryMode binary, uint32_t flags,
                                 CKivFileOptions* options)
    : CKivFileBuffer(path, access, binary, flags, options) {
    AllocateBuffer(SizeOrDefault(options ? options->m_writeBufferSize : 0));
}

KivLong CKivWriteBuffer::Close() {
    if (!m_inner) return 0;
    const bool flushed = Flush() == 0;
    // The base Close stands first in the condition so that the file is closed even when the flush
    // failed. Failure is 1 here, not -1.
    return CKivFileBuffer::Close() == 0 && flushed && !m_writeFailed ? 0 : 1;
}

KivULong CKivWriteBuffer::Write(const void* buffer, KivULong count, KivLong itemSize) {
    const uint32_t size = TransferSize(count, itemSize);
    if (!m_inner || size == 0 || m_writeFailed) return 0;
    // Comparing with the room left, instead of adding to the cursor, avoids overflow for a huge
    // size.
    if (size > m_bufferSize - m_cursor) return WriteBeyondBuffer(static_cast<const uint8_t*>(buffer), size);
    Store(buffer, size);
    return size;
}

KivLong CKivWriteBuffer::Flush() {
    if (m_writeFailed || !WriteOut()) return -1;
    // A second Flush with no write in between finds m_uncommitted false and does not bother the
    // inner handle.
    if (!std::exchange(m_uncommitted, false) || FileFlush(m_inner) == 0) return 0;
    m_writeFailed = true;
    m_uncommitted = true;
    return -1;
}

KivLong CKivWriteBuffer::Length() {
    const int32_t stored = CKivFileBuffer::Length();
    if (!m_dirty || stored < 0) return stored;
    // Unsaved bytes may reach past the stored end: with 100 bytes stored, a buffer at 90 holding
    // 30 makes the length 120. A buffer that lies wholly inside the file leaves it at 100.
    return static_cast<int32_t>(std::max(static_cast<uint32_t>(stored), m_bufferStart + m_valid));
}

/// After a failure there is nothing to save: the buffer was emptied, and writes are refused since.
bool CKivWriteBuffer::PrepareToLeaveBuffer() {
    return m_writeFailed || Flush() == 0;
}

// Saves the buffer if it is dirty, then empties it with the inner handle at the logical position.
// Clean bytes, such as those from a read, are just dropped.
bool CKivWriteBuffer::WriteOut() {
    if (m_valid == 0) return true;
    if (std::exchange(m_dirty, false)) {
        const bool written = FileSeek(m_inner, static_cast<int32_t>(m_bufferStart), kSeekStart) == 0 &&
                             WriteThrough(m_bytes.get(), m_valid) == m_valid;
        if (!written) {
            // Keeping the bytes for another try could put them behind a gap that the runtime has lost.
            m_writeFailed = true;
            EmptyBuffer(m_bufferStart);
            return false;
        }
    }
    const uint32_t position = m_bufferStart + m_cursor;
    // The inner handle stands behind the last valid byte, which is wrong if the cursor is further
    // back. With start 100, 50 valid bytes and the cursor at 20, it moves from 150 to 120.
    if (m_cursor != m_valid && FileSeek(m_inner, static_cast<int32_t>(position), kSeekStart) != 0)
        return false;
    EmptyBuffer(position);
    return true;
}

void CKivWriteBuffer::Store(const void* bytes, uint32_t size) {
    uint8_t* place = m_bytes.get() + m_cursor;
    m_cursor += size;
    m_valid = std::max(m_valid, m_cursor);
    m_dirty = true;
    std::memcpy(place, bytes, size);
}

uint32_t CKivWriteBuffer::WriteBeyondBuffer(const uint8_t* bytes, uint32_t size) {
    const bool fitsBuffer = size <= m_bufferSize;
    // A block that fits the buffer first tops it up. With 100 bytes of buffer, the cursor at 70
    // and a block of 50, 30 bytes complete the buffer, 100 go out and 20 start the next one. A
    // larger block skips the buffer.
    const uint32_t head = fitsBuffer ? m_bufferSize - m_cursor : 0;
    if (head > 0) Store(bytes, head);
    if (!WriteOut()) {
        m_writeFailed = true;
        // The answer is 0 even if the head was stored, since the buffer that held it did not get
        // out properly.
        return 0;
    }
    if (fitsBuffer) {
        Store(bytes + head, size - head);
        return size;
    }
    const uint32_t written = WriteThrough(bytes, size);
    EmptyBuffer(m_bufferStart + written);
    return written;
}

uint32_t CKivWriteBuffer::WriteThrough(const void* bytes, uint32_t size) {
    const uint32_t written = FileWrite(m_inner, bytes, size);
    // Set even after a short write, since part of the data may have reached the inner handle.
    m_uncommitted = true;
    if (written < size) m_writeFailed = true;
    return written;
}

CKivAppendBuffer::CKivAppendBuffer(KIVustring path, eAccessMode access, eBinaryMode binary, uint32_t flags,
                                   CKivFileOptions* options)
    : CKivFileBuffer(path, access, binary, flags, options),
      CKivWriteBuffer(path, access, binary, flags, options) {
    const int32_t length = FileSeek(m_inner, 0, kSeekEnd) == 0 ? FileTell(m_inner) : -1;
    if (length >= 0) {
        // Counting starts at the file's end, so that lengths and positions include what was there
        // before.
        m_bufferStart = static_cast<uint32_t>(length);
    } else {
        FileClose(m_inner);
    }
}

KivLong CKivAppendBuffer::Seek(KivLong, eSeekMode) {
    // Accepts the call but moves nothing, which keeps m_bufferStart at the place where the
    // appended bytes go.
    return 0;
}

CKivReadWriteBuffer::CKivReadWriteBuffer(KIVustring path, eAccessMode access, eBinaryMode binary,
                                         uint32_t flags, CKivFileOptions* options)
    : CKivFileBuffer(path, access, binary, flags, options) {
    // One buffer serves both directions, so it gets the larger of the two sizes, or the default if
    // both are 0.
    AllocateBuffer(
        SizeOrDefault(options ? std::max(options->m_readBufferSize, options->m_writeBufferSize) : 0));
}

KivULong CKivReadWriteBuffer::Read(void* buffer, KivULong count, KivLong itemSize) {
    if (!m_inner) return 0;
    const uint32_t size = TransferSize(count, itemSize);
    const uint32_t taken = TakeBuffered(buffer, size);
    if (taken == size) return taken;
    // Writes may have filled only a part of the buffer, so only the file can tell where it ends.
    m_lastReadFailed = !WriteOut();
    return m_lastReadFailed ? taken
                            : taken + ReadBeyondBuffer(static_cast<uint8_t*>(buffer) + taken, size - taken);
}

KivLong CKivReadWriteBuffer::Flush() {
    return CKivWriteBuffer::Flush();
}
