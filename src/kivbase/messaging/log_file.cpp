#include "kivbase/messaging/log_file.h"

#include <algorithm>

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

}  // namespace

Owned<LogFile> LogFile::Open(const KIVustring& path) {
    OpenFile handle(FileOpen(path, kAccessWrite, kBinaryRaw));
    return Owned<LogFile>(handle ? new LogFile(path, std::move(handle)) : nullptr);
}

LogFile::~LogFile() {
    WriteOut(m_buffer.Count(), false);
}

void LogFile::Append(std::string_view text) {
    if (text.empty()) return;
    if (m_buffer.Count() >= kBlockSize) WriteOut(kBlockSize, false);
    char storage[kBlockSize];
    m_buffer.Write(WithCarriageReturns(text, storage));
}

void LogFile::Flush() {
    WriteOut(m_buffer.Count(), true);
}

void LogFile::WriteOut(size_t count, bool flush) {
    if (m_handleInUse.exchange(true)) ReplaceHandle();
    char bytes[2 * kBlockSize];
    m_buffer.Peek({bytes, count});
    const uint32_t written = FileWrite(m_handle.get(), bytes, static_cast<unsigned>(count));
    m_lost += count - written;
    m_buffer.Skip(count);
    if (written < count || (flush && m_handle && m_handle->Flush() != 0)) Reopen();
    m_handleInUse = false;
}

/// A handle takes no more writes once one has failed, as on a full disk. Later lines go on at the file's end
/// through a new one, once there is room again.
void LogFile::Reopen() {
    m_handle.reset(FileOpen(m_path, kAccessReadWrite, kBinaryRaw));
    const int32_t length = FileSeek(m_handle.get(), 0, kSeekEnd) == 0 ? FileTell(m_handle.get()) : -1;
    if (length >= 0) m_lost = m_buffer.Taken() - std::min<uint64_t>(length, m_buffer.Taken());
}

void LogFile::ReplaceHandle() {
    // Closing it would wait for the runtime's lock on its stream, which a dead thread holds.
    [[maybe_unused]] const CKivFileHandleBase* abandoned = m_handle.release();
    m_handle.reset(FileOpen(m_path, kAccessReadWrite, kBinaryRaw));
    FileSeek(m_handle.get(), static_cast<int32_t>(m_buffer.Taken() - m_lost), kSeekStart);
}

}  // namespace kiv
