/*
 * Gives file access through an os::Stream, with a text mode that ReadText and WriteText carry out.
 * Read and Write both go through TurnTo, which puts a seek between transfers of different
 * direction. The class's own seeks go through Reposition, which drains pending writes first and
 * then resets m_direction. A failed or short write sets m_writeFailed; from then on Write and
 * Flush refuse and Close reports failure, until a closed handle is opened again.
 */
#include "kivbase/files/stdio_handle.h"

#include <optional>
#include <utility>

#include "kivbase/core/global_pools.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/files/text_mode.h"
#include "kivbase/os/thread.h"

namespace {

namespace os = kiv::os;

// A value outside the four gives nullopt, which Open turns into -1 before it opens any stream.
std::optional<os::StreamMode> StreamModeFor(eAccessMode access) {
    switch (access) {
        case kAccessRead: return os::StreamMode::Read;
        case kAccessWrite: return os::StreamMode::Write;
        case kAccessAppend: return os::StreamMode::Append;
        case kAccessReadWrite: return os::StreamMode::Update;
        default: return std::nullopt;
    }
}

std::optional<os::SeekOrigin> OriginFor(eSeekMode mode) {
    switch (mode) {
        case kSeekStart: return os::SeekOrigin::Start;
        case kSeekCurrent: return os::SeekOrigin::Current;
        case kSeekEnd: return os::SeekOrigin::End;
        default: return std::nullopt;
    }
}

}  // namespace

// A host's derived class does not fit the pool's elements, and goes to the heap.
void* CKivFileHandleStdio::operator new(size_t size) noexcept {
    // Since this operator is noexcept, a null result makes the new expression yield null and skip
    // the constructor.
    if (size != sizeof(CKivFileHandleStdio)) return KivHeapObject::operator new(size);
    GetKIVUtilGlobals()->Setup();
    return kiv::FileHandlePool().Alloc();
}

void CKivFileHandleStdio::operator delete(void* block, size_t size) noexcept {
    // This must mirror the size test in operator new, or a block would go back to the wrong
    // allocator.
    if (size != sizeof(CKivFileHandleStdio)) {
        KivHeapObject::operator delete(block);
    } else {
        kiv::FileHandlePool().Free(block);
    }
}

CKivFileHandleStdio::~CKivFileHandleStdio() {
    // A failure to close is lost here. A caller that needs to know whether its data was written
    // has to call Close first.
    if (m_stream) os::CloseStream(m_stream);
}

bool CKivFileHandleStdio::IsOpen() {
    return m_stream != nullptr;
}

KivLong CKivFileHandleStdio::Open() {
    // Opening an open handle succeeds and leaves its position and its failure state as they are.
    if (IsOpen()) return 0;
    const std::optional<os::StreamMode> mode = StreamModeFor(m_accessMode);
    if (!mode || (m_binaryMode != kBinaryRaw && m_binaryMode != kBinaryText)) return -1;

    // The stream itself refuses a folder or a missing file, so a read needs no lookup first.
    os::Stream* stream = os::OpenStream(m_path.c_str(), *mode);
    if (!stream) return -1;
    const bool extendsText =
        m_binaryMode == kBinaryText && (m_accessMode == kAccessAppend || m_accessMode == kAccessReadWrite);
    if (extendsText && !kiv::DropFinalEndMark(stream)) {
        os::CloseStream(stream);
        return -1;
    }
    // The member is set only after every step has succeeded, so a failed Open leaves the handle
    // closed.
    m_stream = stream;
    m_direction = Direction::None;
    m_writeFailed = false;
    return 0;
}

KivLong CKivFileHandleStdio::Close() {
    if (!IsOpen()) return -1;
    // The runtime drops its buffer when it cannot write it out, and would then close without complaint.
    return os::CloseStream(std::exchange(m_stream, nullptr)) && !m_writeFailed ? 0 : -1;
}

KivULong CKivFileHandleStdio::Read(void* buffer, KivULong count, KivLong itemSize) {
    m_lastReadFailed = false;
    const uint32_t size = TransferSize(count, itemSize);
    if (!IsOpen() || size == 0 || m_accessMode == kAccessWrite) return 0;

    // Starts out as a failure, so that a refused turn is reported as a failed read of zero bytes.
    os::ReadResult result{0, true};
    if (TurnTo(Direction::Reading)) {
        result = m_binaryMode == kBinaryText ? kiv::ReadText(m_stream, static_cast<char*>(buffer), size)
                                             : os::ReadStream(m_stream, buffer, size);
    }
    m_lastReadFailed = result.failed;
    return static_cast<uint32_t>(result.count);
}

KivULong CKivFileHandleStdio::Write(const void* buffer, KivULong count, KivLong itemSize) {
    const uint32_t size = TransferSize(count, itemSize);
    // After one failed write the later ones are refused, so no data can land behind a gap.
    if (!IsOpen() || size == 0 || m_accessMode == kAccessRead || m_writeFailed) return 0;

    size_t written = 0;
    if (TurnTo(Direction::Writing)) {
        written = m_binaryMode == kBinaryText
                      ? kiv::WriteText(m_stream, static_cast<const char*>(buffer), size)
                      : os::WriteStream(m_stream, buffer, size);
    }
    if (written < size) m_writeFailed = true;
    return static_cast<uint32_t>(written);
}

KivLong CKivFileHandleStdio::Seek(KivLong offset, eSeekMode mode) {
    // From the start, the 32 bits count as unsigned: an offset of -1 means 4294967295. The other
    // modes keep the sign, so -1 steps back one byte.
    const int64_t distance = mode == kSeekStart ? int64_t{static_cast<uint32_t>(offset)} : offset;
    return IsOpen() && Reposition(distance, mode) ? 0 : -1;
}

KivLong CKivFileHandleStdio::Flush() {
    if (!IsOpen() || m_writeFailed) return -1;
    if (m_accessMode == kAccessRead) return 0;
    // Drain comes first, so that the commit covers bytes that were still in the stream's buffer.
    if (Drain() && os::CommitStream(m_stream)) return 0;
    m_writeFailed = true;
    return -1;
}

KivLong CKivFileHandleStdio::Tell() {
    const int64_t position = IsOpen() ? os::TellStream(m_stream) : -1;
    // A position above 2147483647 does not fit the result and gives -1, the same answer as a
    // failure.
    return position <= INT32_MAX ? static_cast<int32_t>(position) : -1;
}

KivLong CKivFileHandleStdio::Length() {
    const int32_t position = Tell();
    if (position < 0) return -1;
    // A stream that only reads holds no bytes that the file lacks, so the system's size is the length.
    if (m_accessMode == kAccessRead) {
        const int64_t size = os::StreamFileSize(m_stream);
        if (size >= 0) return size <= INT32_MAX ? static_cast<int32_t>(size) : -1;
    }
    // Otherwise the end is found by seeking there, which also writes out buffered bytes, and the
    // old position is restored. If that fails the answer is -1, even though the length was found.
    if (Seek(0, kSeekEnd) != 0) return -1;
    const int32_t length = Tell();
    return Seek(position, kSeekStart) == 0 ? length : -1;
}

bool CKivFileHandleStdio::LockBytes(unsigned int count, bool lock, bool wait) {
    constexpr uint32_t kRetryMs = 20;
    constexpr int kRetries = 500;
    // Seeking to the current place drains pending writes, so bytes do not stay in the buffer while
    // the lock on them is released.
    if (!IsOpen() || !Reposition(0, kSeekCurrent)) return false;

    const os::RangeLock action = lock ? os::RangeLock::Try : os::RangeLock::Release;
    // A waiting lock is tried once and then up to 500 times more, 20 ms apart, so it gives up
    // after about 10 seconds. A release, or a lock without wait, gets a single try.
    for (int retries = lock && wait ? kRetries : 0; !os::LockStreamRange(m_stream, count, action);
         --retries) {
        if (retries == 0) return false;
        os::SleepMs(kRetryMs);
    }
    return true;
}

/// Makes the seek that the stream needs between a read and a write.
bool CKivFileHandleStdio::TurnTo(Direction direction) {
    if (m_direction == direction) return true;
    if (direction == Direction::Writing && m_accessMode == kAccessAppend) {
        // The write would go there anyway, but `Tell` would not know.
        if (!Reposition(0, kSeekEnd)) return false;
    } else if (m_direction != Direction::None && !Reposition(0, kSeekCurrent)) {
        return false;
    }
    // Set last, because Reposition puts the direction back to None.
    m_direction = direction;
    return true;
}

bool CKivFileHandleStdio::Reposition(int64_t offset, eSeekMode mode) {
    const std::optional<os::SeekOrigin> origin = OriginFor(mode);
    if (!origin || !Drain() || !os::SeekStream(m_stream, offset, *origin)) return false;
    m_direction = Direction::None;
    return true;
}

/// Writes out the stream's buffer. A seek would do that too, but some runtimes keep its failure to
/// themselves.
bool CKivFileHandleStdio::Drain() {
    if (m_direction != Direction::Writing || os::FlushStream(m_stream)) return true;
    m_writeFailed = true;
    return false;
}
