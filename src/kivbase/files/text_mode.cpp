/*
 * Translates between text with bare LF and a raw stream with CR LF, and handles the end mark.
 * Reading joins line ends in place in the caller's buffer and reads again to fill the room this
 * frees. A pair split between two raw reads is completed by peeking at one more byte.
 */
#include "kivbase/files/text_mode.h"

#include <string_view>

namespace kiv {
namespace {

constexpr char kEndMark = 0x1A;
constexpr std::string_view kLineEnd = "\r\n";

bool StepBack(os::Stream* stream, size_t count) {
    // The count is made signed before it is negated, since negating a size_t would give a huge
    // positive number.
    return os::SeekStream(stream, -static_cast<int64_t>(count), os::SeekOrigin::Current);
}

/// Drops each CR that an LF follows, and answers the new length.
size_t JoinLineEnds(char* text, size_t size) {
    size_t kept = 0;
    for (size_t i = 0; i < size; ++i) {
        // Writing in place works because `kept` never passes `i`. "a\r\nb" shrinks from 4 bytes to
        // 3, while a CR in the last place is kept for CompleteLineEnd to settle.
        if (text[i] != '\r' || i + 1 == size || text[i + 1] != '\n') text[kept++] = text[i];
    }
    return kept;
}

/// The last byte read is a CR: it becomes the LF that follows it in the stream, if one does.
bool CompleteLineEnd(os::Stream* stream, char& last) {
    char next = 0;
    const os::ReadResult peeked = os::ReadStream(stream, &next, 1);
    if (peeked.count == 0) return !peeked.failed;
    if (next != '\n') return StepBack(stream, 1);
    last = next;
    return true;
}

}  // namespace

os::ReadResult ReadText(os::Stream* stream, char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        char* piece = buffer + done;
        const size_t wanted = size - done;
        const os::ReadResult raw = os::ReadStream(stream, piece, wanted);
        const size_t mark = std::string_view(piece, raw.count).find(kEndMark);
        if (mark != std::string_view::npos) {
            // Steps back to the mark itself, so the next read meets it again and gives zero bytes.
            // With 10 bytes read and the mark at index 4, that is 6 bytes back.
            return {done + JoinLineEnds(piece, mark), !StepBack(stream, raw.count - mark)};
        }
        done += JoinLineEnds(piece, raw.count);
        if (raw.count < wanted) return {done, raw.failed};
        // `done` is at least 1 here, because joining always keeps the last byte of a piece. On
        // failure the unsettled CR is left out of the count.
        if (buffer[done - 1] == '\r' && !CompleteLineEnd(stream, buffer[done - 1])) return {done - 1, true};
    }
    return {done, false};
}

size_t WriteText(os::Stream* stream, const char* text, size_t size) {
    size_t done = 0;
    while (done < size) {
        const std::string_view rest(text + done, size - done);
        const std::string_view line = rest.substr(0, rest.find('\n'));
        const size_t written = os::WriteStream(stream, line.data(), line.size());
        done += written;
        if (written < line.size() || done == size) break;
        if (os::WriteStream(stream, kLineEnd.data(), kLineEnd.size()) < kLineEnd.size()) break;
        // The LF counts as one byte of the caller's, and only once both bytes of the pair are out.
        // "a\nb" puts 4 bytes in the stream and answers 3.
        ++done;
    }
    return done;
}

bool DropFinalEndMark(os::Stream* stream) {
    const int64_t length = os::SeekStream(stream, 0, os::SeekOrigin::End) ? os::TellStream(stream) : -1;
    // An empty file has no mark and is already at its start; a negative length means that the seek
    // or the tell failed.
    if (length <= 0) return length == 0;
    char last = 0;
    if (!StepBack(stream, 1) || os::ReadStream(stream, &last, 1).failed) return false;
    const auto rewind = [stream] { return os::SeekStream(stream, 0, os::SeekOrigin::Start); };
    return rewind() && (last != kEndMark || (os::TruncateStream(stream, length - 1) && rewind()));
}

}  // namespace kiv
