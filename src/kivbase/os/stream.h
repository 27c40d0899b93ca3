/// @file
/// The runtime's buffered streams, always of raw bytes. Paths are as in file_system.h.
///
/// As with any runtime stream, a seek must come between a read and a write, in either order.
#pragma once

#include "kivbase/core/types.h"

namespace kiv::os {

/// An open stream. One thread uses it at a time.
struct Stream;

enum class StreamMode {
    Read,    ///< An existing file.
    Write,   ///< Creates or empties the file.
    Append,  ///< Creates the file if need be. Reads start at 0; every write goes to the end.
    Update,  ///< An existing file, for reading and writing.
};

enum class SeekOrigin { Start, Current, End };

enum class RangeLock {
    Release,
    Try,  ///< Fails at once when the range is taken.
};

struct ReadResult {
    size_t count;
    bool failed;  ///< The count is short because of an error, not because the file ends.
};

/// Null on failure, which a folder always is, and a read-only file in any mode but `Read`.
/// Others may open the file for reading and writing meanwhile.
Stream* OpenStream(const char* path, StreamMode mode);

/// Writes out and closes. The stream is gone whatever the answer.
bool CloseStream(Stream* stream);

/// Meeting the end is not final: a later read finds what the file has gained since.
ReadResult ReadStream(Stream* stream, void* buffer, size_t size);

size_t WriteStream(Stream* stream, const void* bytes, size_t size);
bool SeekStream(Stream* stream, int64_t offset, SeekOrigin origin);

/// The position, or -1.
int64_t TellStream(Stream* stream);

/// The size of the ordinary file behind a stream that only reads, as the system knows it now: one query
/// instead of the seeks to the end and back. -1 for anything that is not an ordinary file, and on failure.
int64_t StreamFileSize(Stream* stream);

/// Hands the buffered bytes to the operating system. Only for a stream whose last transfer was a write.
bool FlushStream(Stream* stream);

/// Returns once all that the operating system was handed is on the disk, safe from a power cut.
bool CommitStream(Stream* stream);

/// Cuts the file to `length` bytes. A seek must come before and after.
bool TruncateStream(Stream* stream, int64_t length);

/// Locks `count` bytes from the position against other streams, or releases them. A seek must come before.
bool LockStreamRange(Stream* stream, uint32_t count, RangeLock action);

}  // namespace kiv::os
