/// @file
/// The open file of a file logger.
#pragma once

#include <string_view>

#include "kivbase/files/file_io.h"
#include "kivbase/messaging/ring.h"

namespace kiv {

/// Gathers text and writes it in whole blocks, which the runtime passes straight to the system.
///
/// The buffer is here and not in the runtime because Windows kills the log worker, wherever it is, before
/// the exit handlers run. Bytes leave the buffer only after their write has returned, so the exiting thread
/// can carry on: it leaves a handle that was in use alone, and repeats the write through a new one.
class LogFile : public KivHeapObject {
public:
    /// Creates or empties the file; null when that fails.
    static Owned<LogFile> Open(const KIVustring& path);

    /// Writes out and closes.
    ~LogFile();

    /// A line feed without a carriage return gains one. Takes up to a block, and drops what is beyond it.
    void Append(std::string_view text);

    /// Returns when all is on the disk.
    void Flush();

    /// The file's length once the buffer is written out.
    uint64_t Size() const { return m_buffer.Written() - m_lost; }

private:
    static constexpr size_t kBlockSize = 4096;

    LogFile(const KIVustring& path, OpenFile handle) : m_path(path), m_handle(std::move(handle)) {}

    void WriteOut(size_t count, bool flush);
    void Reopen();
    void ReplaceHandle();

    KIVustring m_path;
    OpenFile m_handle;
    std::atomic<bool> m_handleInUse{false};
    uint64_t m_lost = 0;  ///< Bytes that the file would not take.
    Ring<char, 2 * kBlockSize> m_buffer;
};

}  // namespace kiv
