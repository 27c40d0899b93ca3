// The stream calls that standard C offers on both targets.
#include "kivbase/os/runtime_stream.h"
#include "kivbase/os/seam.h"

namespace kiv::os {

bool CloseStream(Stream* stream) {
    const bool struck = SeamFails(FileOperation::Close);
    // Some runtimes answer success from a close whose own write-out failed, so the write-out comes first.
    std::FILE* file = AsFile(stream);
    const bool flushed = std::fflush(file) == 0;
    return std::fclose(file) == 0 && flushed && !struck;
}

ReadResult ReadStream(Stream* stream, void* buffer, size_t size) {
    if (SeamFails(FileOperation::Read)) return {0, true};
    std::FILE* file = AsFile(stream);
    const size_t count = std::fread(buffer, 1, size, file);
    if (count == size) return {count, false};
    const bool failed = !std::feof(file);
    std::clearerr(file);
    // Some runtimes also remember the end in the descriptor, until the next seek.
    if (!failed) std::fseek(file, 0, SEEK_CUR);
    return {count, failed};
}

bool FlushStream(Stream* stream) {
    return !SeamFails(FileOperation::Flush) && std::fflush(AsFile(stream)) == 0;
}

}  // namespace kiv::os
