#include "kivbase/messaging/log_file.h"

#include <algorithm>

#include "kivbase/os/stream.h"

namespace kiv {
namespace {

bool IsBareLineFeed(std::string_view text, size_t at) {
    return text[at] == '\n' && (at == 0 || text[at - 1] != '\r');
}

std::string_view WithCarriageReturns(std::string_view text, std::span<char> storage) {
    const size_t first = text.find('\n');
    if (first == text.size() - 1 && !IsBareLineFeed(text, first)) return text.substr(0, storage.size());

    size_t length = 0;
    for (size_t at = 0; at < text.size() && length + 1 < storage.size(); ++at) {
        if (IsBareLineFeed(text, at)) storage[length++] = '\r';
        storage[length++] = text[at];
    }
    return {storage.data(), length};
}

/// Cuts a closed file to `length` bytes. Cutting needs no room on the disk.
void CutFile(const KIVustring& path, uint64_t length) {
    os::Stream* stream = os::OpenStream(path.c_str(), os::StreamMode::Update);
    if (!stream) return;
    const auto offset = static_cast<int64_t>(length);
    if (os::SeekStream(stream, 0, os::SeekOrigin::Start) && os::TruncateStream(stream, offset)) {
        os::SeekStream(stream, 0, os::SeekOrigin::Start);
    }
    os::CloseStream(stream);
}

}  // namespace

Owned<LogFile> LogFile::Open(const KIVustring& path) {
    OpenFile handle(FileOpen(path, kAccessWrite, kBinaryRaw));
    return Owned<LogFile>(handle ? new LogFile(path, std::move(handle)) : nullptr);
}

LogFile::~LogFile() {
    WriteOut(m_buffer.Count(), false);
}

void LogFile::AddToHeader(std::string_view text) {
    if (text.empty()) return;
    char storage[kBlockSize];
    m_header.concat(WithCarriageReturns(text, storage));
}

void LogFile::Append(std::string_view text) {
    if (text.empty()) return;
    char storage[kBlockSize];
    const std::string_view piece = WithCarriageReturns(text, storage);
    // A block holds whole pieces only, so that none is cut by a write that fails.
    if (m_buffer.Count() + piece.size() > kBlockSize) WriteOut(m_buffer.Count(), false);
    m_buffer.Write(piece);
}

void LogFile::Flush() {
    WriteOut(m_buffer.Count(), true);
}

uint64_t LogFile::Size() const {
    return m_stored + m_buffer.Count() + (m_stored == 0 ? m_header.length() : 0);
}

void LogFile::WriteOut(size_t count, bool flush) {
    if (m_handleInUse.exchange(true)) ReplaceHandle();
    char bytes[2 * kBlockSize];
    m_buffer.Peek({bytes, count});
    const bool stored = (m_stored > 0 || Store(m_header.view())) && Store({bytes, count}) &&
                        (!flush || (m_handle && m_handle->Flush() == 0));
    m_buffer.Skip(count);
    if (!stored) CutBack();
    m_handleInUse = false;
}

/// Hands the bytes to the system, where a failure shows at once and not at some later write.
bool LogFile::Store(std::string_view bytes) {
    if (bytes.empty()) return true;
    const auto count = static_cast<uint32_t>(bytes.size());
    // A seek writes out the runtime's buffer, and tells whether that worked.
    if (FileWrite(m_handle.get(), bytes.data(), count) != count ||
        FileSeek(m_handle.get(), 0, kSeekCurrent) != 0)
        return false;
    m_stored += count;
    return true;
}

/// A handle takes no more writes once one has failed, as on a full disk. What of the write reached the file
/// goes, and later pieces go on at the end of the whole ones through a new handle, once there is room again.
void LogFile::CutBack() {
    m_handle.reset();
    CutFile(m_path, m_stored);
    Reopen();
}

void LogFile::Reopen() {
    m_handle.reset(FileOpen(m_path, kAccessReadWrite, kBinaryRaw));
    FileSeek(m_handle.get(), static_cast<int32_t>(m_stored), kSeekStart);
}

void LogFile::ReplaceHandle() {
    // Closing it would wait for the runtime's lock on its stream, which a dead thread holds.
    [[maybe_unused]] const CKivFileHandleBase* abandoned = m_handle.release();
    Reopen();
}

}  // namespace kiv
