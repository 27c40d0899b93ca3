#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "kivbase/os/posix/file_facts.h"
#include "kivbase/os/posix/native_path.h"
#include "kivbase/os/runtime_stream.h"
#include "kivbase/os/seam.h"

namespace kiv::os {
namespace {

/// "e" keeps the descriptor from the programs that this one starts.
const char* ModeText(StreamMode mode) {
    switch (mode) {
        case StreamMode::Read: return "re";
        case StreamMode::Write: return "we";
        case StreamMode::Append: return "a+e";
        default: return "r+e";
    }
}

int Descriptor(Stream* stream) {
    return fileno(AsFile(stream));
}

/// The locks belong to the open file, not to the process, so that two streams of one process contend.
bool SetLock(int descriptor, flock range, short type) {
    range.l_type = type;
    return fcntl(descriptor, F_OFD_SETLK, &range) == 0;
}

bool TryLock(int descriptor, flock range) {
    if (SetLock(descriptor, range, F_WRLCK)) return true;
    // A stream that only reads may only take a shared lock, so it gives way to any other holder by itself.
    if (errno != EBADF || !SetLock(descriptor, range, F_RDLCK)) return false;
    flock rival = range;
    rival.l_type = F_WRLCK;
    if (fcntl(descriptor, F_OFD_GETLK, &rival) == 0 && rival.l_type == F_UNLCK) return true;
    SetLock(descriptor, range, F_UNLCK);
    return false;
}

}  // namespace

Stream* OpenStream(const char* path, StreamMode mode) {
    if (SeamFails(FileOperation::Open)) return nullptr;
    const NativePath native(path);
    struct stat status;
    if (stat(native.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode) || (mode != StreamMode::Read && IsReadOnly(status))) return nullptr;
    }
    return AsStream(std::fopen(native.c_str(), ModeText(mode)));
}

size_t WriteStream(Stream* stream, const void* bytes, size_t size) {
    return SeamFails(FileOperation::Write) ? 0 : std::fwrite(bytes, 1, size, AsFile(stream));
}

bool SeekStream(Stream* stream, int64_t offset, SeekOrigin origin) {
    return !SeamFails(FileOperation::Seek) && fseeko(AsFile(stream), offset, RuntimeOrigin(origin)) == 0;
}

int64_t TellStream(Stream* stream) {
    return SeamFails(FileOperation::Query) ? -1 : ftello(AsFile(stream));
}

int64_t StreamFileSize(Stream* stream) {
    struct stat status;
    if (SeamFails(FileOperation::Query) || fstat(Descriptor(stream), &status) != 0) return -1;
    return S_ISREG(status.st_mode) ? status.st_size : -1;
}

bool CommitStream(Stream* stream) {
    // A device or a pipe has nothing to commit, and says so with EINVAL.
    return !SeamFails(FileOperation::Flush) &&
           (SeamSkipsCommit() || fdatasync(Descriptor(stream)) == 0 || errno == EINVAL);
}

bool TruncateStream(Stream* stream, int64_t length) {
    // The flush drops bytes read ahead, which a later seek would otherwise keep.
    return !SeamFails(FileOperation::Write) && std::fflush(AsFile(stream)) == 0 &&
           ftruncate(Descriptor(stream), length) == 0;
}

bool LockStreamRange(Stream* stream, uint32_t count, RangeLock action) {
    if (SeamFails(FileOperation::Write)) return false;
    if (count == 0) return true;  // to the system, 0 would mean the whole rest of the file
    flock range{};
    range.l_whence = SEEK_SET;
    range.l_start = ftello(AsFile(stream));
    range.l_len = count;
    if (action == RangeLock::Release) return SetLock(Descriptor(stream), range, F_UNLCK);
    return TryLock(Descriptor(stream), range);
}

}  // namespace kiv::os
