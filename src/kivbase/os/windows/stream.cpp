#include <io.h>
#include <share.h>
#include <sys/locking.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>

#include "kivbase/os/runtime_stream.h"
#include "kivbase/os/seam.h"
#include "kivbase/os/windows/file_facts.h"
#include "kivbase/os/windows/native_path.h"

namespace kiv::os {
namespace {

const wchar_t* ModeText(StreamMode mode) {
    switch (mode) {
        case StreamMode::Read: return L"rb";
        case StreamMode::Write: return L"wb";
        case StreamMode::Append: return L"a+b";
        default: return L"r+b";
    }
}

int LockingMode(RangeLock action) {
    return action == RangeLock::Release ? _LK_UNLCK : _LK_NBLCK;
}

/// The runtime's own buffer: a write of at least this much goes straight to the file, but for a remainder.
constexpr size_t kRuntimeBufferSize = 4096;

int Descriptor(Stream* stream) {
    return _fileno(AsFile(stream));
}

/// The runtime's own answer takes its read-ahead for a full buffer unless the file ends there, which is wrong
/// once the file has grown, as a download does.
int64_t Position(Stream* stream) {
    std::FILE* file = AsFile(stream);
#ifndef _UCRT
    if ((file->_flag & _IOREAD) != 0 && file->_cnt > 0) {
        const int64_t readUpTo = _telli64(Descriptor(stream));
        return readUpTo < 0 ? -1 : readUpTo - file->_cnt;
    }
#endif
    return _ftelli64(file);
}

}  // namespace

Stream* OpenStream(const char* path, StreamMode mode) {
    if (SeamFails(FileOperation::Open)) return nullptr;
    const NativePath native(path);
    // The runtime takes an empty name for a programming error, and may end the process over it.
    if (!*native.c_str()) return nullptr;
    if (mode != StreamMode::Read && IsReadOnly(native.c_str())) return nullptr;
    std::FILE* file = _wfsopen(native.c_str(), ModeText(mode), _SH_DENYNO);
    if (file && mode == StreamMode::Append) std::rewind(file);
    return AsStream(file);
}

/// When the disk fills up during a write that goes straight to the file, some runtimes answer none of it,
/// though bytes landed. The position then says how many did.
size_t WriteStream(Stream* stream, const void* bytes, size_t size) {
    if (SeamFails(FileOperation::Write)) return 0;
    const int64_t start = size >= kRuntimeBufferSize ? Position(stream) : -1;
    const size_t count = std::fwrite(bytes, 1, size, AsFile(stream));
    if (count == size || start < 0) return count;
    const int64_t end = Position(stream);
    return end < 0 ? count : static_cast<size_t>(std::clamp<int64_t>(end - start, 0, size));
}

bool SeekStream(Stream* stream, int64_t offset, SeekOrigin origin) {
    if (SeamFails(FileOperation::Seek)) return false;
    if (origin != SeekOrigin::Current) return _fseeki64(AsFile(stream), offset, RuntimeOrigin(origin)) == 0;
    const int64_t position = Position(stream);
    return position >= 0 && position + offset >= 0 &&
           _fseeki64(AsFile(stream), position + offset, SEEK_SET) == 0;
}

int64_t TellStream(Stream* stream) {
    return SeamFails(FileOperation::Query) ? -1 : Position(stream);
}

int64_t StreamFileSize(Stream* stream) {
    struct _stati64 status;
    if (SeamFails(FileOperation::Query) || _fstati64(Descriptor(stream), &status) != 0) return -1;
    return (status.st_mode & _S_IFMT) == _S_IFREG ? status.st_size : -1;
}

bool CommitStream(Stream* stream) {
    return !SeamFails(FileOperation::Flush) && (SeamSkipsCommit() || _commit(Descriptor(stream)) == 0);
}

bool TruncateStream(Stream* stream, int64_t length) {
    return !SeamFails(FileOperation::Write) && _chsize_s(Descriptor(stream), length) == 0;
}

bool LockStreamRange(Stream* stream, uint32_t count, RangeLock action) {
    if (SeamFails(FileOperation::Write) || count > LONG_MAX) return false;
    return _locking(Descriptor(stream), LockingMode(action), static_cast<long>(count)) == 0;
}

}  // namespace kiv::os
