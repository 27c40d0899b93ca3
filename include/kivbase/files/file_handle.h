/// @file
/// `CKivFileHandleBase`, through which every file is read and written, and its line reader.
#pragma once

#include "kivbase/core/heap.h"
#include "kivbase/core/vector.h"
#include "kivbase/files/file_modes.h"
#include "kivbase/text/ustring.h"

/// A handle is made closed, then opened, used, closed and deleted; `FileOpen` and `FileClose` do that for the
/// caller. It has no lock: one thread uses it at a time.
class KIVBASE_API CKivFileHandleBase : public KivHeapObject {
public:
    /// What a buffered handle's `Read` or `Write` answers when it does not serve that direction.
    static constexpr uint32_t kWrongDirection = 0xFFFFFFFF;

    CKivFileHandleBase(KIVustring path, eAccessMode access, eBinaryMode binary, uint32_t flags,
                       CKivFileOptions* options);

    /// A copy takes the line reader's state along.
    CKivFileHandleBase(const CKivFileHandleBase&) = default;
    CKivFileHandleBase& operator=(const CKivFileHandleBase&) = default;

    virtual ~CKivFileHandleBase();

    virtual bool IsOpen() = 0;

    /// 0 on success, also when already open.
    virtual KivLong Open() = 0;

    /// 0 on success. Written bytes may wait in a buffer, so only this tells that all of them were stored.
    virtual KivLong Close() = 0;

    /// These move up to `count` x `itemSize` bytes and answer the bytes moved, not the items.
    virtual KivULong Read(void* buffer, KivULong count, KivLong itemSize = 1) = 0;
    virtual KivULong Write(const void* buffer, KivULong count, KivLong itemSize = 1) = 0;

    /// 0 on success, -1 on failure. The line reader does not notice: see `ResetReadLineBuffer`.
    virtual KivLong Seek(KivLong offset, eSeekMode mode) = 0;

    /// 0 once all written bytes are on the disk, safe from a power cut; -1 on failure.
    virtual KivLong Flush() = 0;

    /// -1 on failure, which a file of 2 GB or more can be.
    virtual KivLong Tell() = 0;
    virtual KivLong Length() = 0;

    /// Locks `count` bytes from the position against other handles, or unlocks them. With `wait`, a taken
    /// range is tried for about ten seconds. Only a standard-stream handle can; the others answer false.
    virtual bool LockBytes(unsigned int count, bool lock, bool wait);

    /// For a host's handles whose transfers can be interrupted. These do nothing and answer 0.
    virtual KivLong StopRead();
    virtual KivLong StopWrite();

    const KIVustring& Path() const { return m_path; }
    eAccessMode AccessMode() const { return m_accessMode; }
    eBinaryMode BinaryMode() const { return m_binaryMode; }

    /// The latest `Read` came up short because of an error, not because the file ends.
    bool LastReadFailed() const { return m_lastReadFailed; }

    /// Reads the next line, terminated and without its LF or CR LF, into `size` units. Answers the buffer, or
    /// null at the end of the file, on a read error, or when there is no buffer.
    ///
    /// Where the read-ahead holds no LF, a unit with all bits set ends the line. A last line without an end
    /// keeps its CR. Of a line too long for the buffer, the rest is skipped when its end is in the
    /// read-ahead, and otherwise comes as the next line.
    char* ReadLine(char* buffer, uint32_t size);
    KivWChar* ReadLine(KivWChar* buffer, uint32_t size);

    /// Forgets what was read ahead, so that the next line starts at the handle's position.
    void ResetReadLineBuffer();

protected:
    CKivFileHandleBase() = default;

    /// The bytes that a `Read` or `Write` asks for; 0 when that is negative or beyond 32 bits.
    static constexpr uint32_t TransferSize(uint32_t count, int32_t itemSize) {
        const auto size = static_cast<uint64_t>(int64_t{count} * itemSize);
        return size <= UINT32_MAX ? static_cast<uint32_t>(size) : 0;
    }

    KIVustring m_path;
    eAccessMode m_accessMode = kAccessNone;
    eBinaryMode m_binaryMode = kBinaryRaw;
    uint32_t m_flags = 0;
    TVector<char> m_readLineBuffer;
    TVector<KivWChar> m_readLineBufferW;
    uint32_t m_readLinePos = 0;  ///< The next unread unit of whichever read-ahead is in use.
    uint32_t m_readAheadSize = CKivFileOptions::kDefaultReadBufferSize;
    bool m_lastReadFailed = false;
};
