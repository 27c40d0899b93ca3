/// @file
/// `CKivFileHandleStdio`, the handle that an ordinary open makes.
#pragma once

#include "kivbase/files/file_handle.h"

namespace kiv::os {
struct Stream;
}

/// A handle over one of the runtime's streams, which others may open for reading and writing meanwhile.
/// Reads and writes may follow each other in any order. An append handle can read too, and starts at 0.
///
/// Once a write or a flush has failed, as on a full disk, later writes answer 0 and `Flush` -1 until the
/// handle is closed: the runtime may have lost bytes, and no later byte may land where they belong.
///
/// Objects made by `new` live in a pool of the library's globals, which gives none after teardown.
class KIVBASE_API CKivFileHandleStdio : public CKivFileHandleBase {
public:
    using CKivFileHandleBase::CKivFileHandleBase;

    CKivFileHandleStdio(const CKivFileHandleStdio&) = delete;
    CKivFileHandleStdio& operator=(const CKivFileHandleStdio&) = delete;

    /// Closes a stream that is still open.
    ~CKivFileHandleStdio() override;

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* block, size_t size) noexcept;

    bool IsOpen() override;
    KivLong Open() override;

    /// -1 when it was not open, or when this or any earlier write failed.
    KivLong Close() override;

    KivULong Read(void* buffer, KivULong count, KivLong itemSize = 1) override;
    KivULong Write(const void* buffer, KivULong count, KivLong itemSize = 1) override;

    /// A negative offset from the start counts as unsigned, which reaches positions up to 4 GB.
    KivLong Seek(KivLong offset, eSeekMode mode) override;

    KivLong Flush() override;
    KivLong Tell() override;
    KivLong Length() override;
    bool LockBytes(unsigned int count, bool lock, bool wait) override;

private:
    /// What the stream last did since it was opened or sought.
    enum class Direction : uint8_t { None, Reading, Writing };

    bool TurnTo(Direction direction);
    bool Reposition(int64_t offset, eSeekMode mode);
    bool Drain();

    kiv::os::Stream* m_stream = nullptr;
    Direction m_direction = Direction::None;
    bool m_writeFailed = false;
};
