/// @file
/// The open file of a file logger.
#pragma once

#include <string_view>

#include "kivbase/files/file_io.h"
#include "kivbase/messaging/ring.h"

namespace kiv {

/// Gathers text and writes it in blocks of whole pieces, which it hands to the system at once.
///
/// A piece that the disk cannot take whole is lost whole: the file is cut back to where the piece began, so
/// it only ever holds whole lines. The header goes before the first piece that reaches the disk, whenever
/// that is.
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

    /// Adds to the text that the file begins with, before anything has been appended. A line feed without a
    /// carriage return gains one, and a text is cut at a block.
    void AddToHeader(std::string_view text);

    /// Takes a piece, a line say, with line feeds as for the header.
    void Append(std::string_view text);

    /// Returns when all is on the disk.
    void Flush();

    /// The file's length once the buffer is written out.
    uint64_t Size() const;

private:
    static constexpr size_t kBlockSize = 4096;

    LogFile(const KIVustring& path, OpenFile handle) : m_path(path), m_handle(std::move(handle)) {}

    void WriteOut(size_t count, bool flush);
    bool Store(std::string_view bytes);
    void CutBack();
    void Reopen();
    void ReplaceHandle();

    KIVustring m_path;
    OpenFile m_handle;
    std::atomic<bool> m_handleInUse{false};
    KIVustring m_header;
    uint64_t m_stored = 0;  ///< Of the file, on the disk.
    Ring<char, 2 * kBlockSize> m_buffer;
};

}  // namespace kiv
