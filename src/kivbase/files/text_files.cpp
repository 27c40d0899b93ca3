/*
 * Recognizes and writes the marks at the start of UTF-8 and UTF-16 text, reads lines as 8-bit
 * text, and converts an 8-bit file to UTF-16. StripFileStart finds the file's type, by which
 * ReadStringFromFile then chooses its reader. The conversion checks the source and gets its
 * buffers before it creates the target, then passes the text through Widener in chunks.
 */
#include "kivbase/files/text_files.h"

#include <algorithm>
#include <string_view>

#include "kivbase/files/current_manager.h"
#include "kivbase/files/file_io.h"
#include "kivbase/files/paths.h"
#include "kivbase/text/encoding.h"
#include "kivbase/text/wstring.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

// On a match the handle is left just behind the mark, otherwise back at the start, so callers can
// test one mark after another. A file shorter than the mark counts as not having it.
bool StripMark(CKivFileHandleBase* handle, std::string_view mark) {
    // Sized for the longer of the two marks; a longer new mark would need more room here.
    char start[kUtf8Mark.size()] = {};
    if (FileSeek(handle, 0, kSeekStart) != 0) return false;
    if (FileRead(handle, start, mark.size()) == mark.size() && std::string_view(start, mark.size()) == mark)
        return true;
    FileSeek(handle, 0, kSeekStart);
    return false;
}

/// Leaves the file at its start when it has two bytes or more and they are not the UTF-16 mark.
bool IsEightBitText(CKivFileHandleBase& file) {
    char start[kUtf16Mark.size()];
    return file.Read(start, sizeof start) == sizeof start &&
           std::string_view(start, sizeof start) != kUtf16Mark && file.Seek(0, kSeekStart) == 0;
}

/// Turns 8-bit text into UTF-16, a chunk at a time.
class Widener {
public:
    explicit Widener(uint32_t length)
        : m_length(length),
          m_chunkSize(std::min(length, kMaxChunkSize)),
          m_bytes(kiv::AllocateArray<char>(m_chunkSize + 1)),
          m_units(kiv::AllocateArray<KivWChar>(m_chunkSize + 1)) {}

    bool HasBuffers() const { return m_bytes && m_units; }

    bool Convert(CKivFileHandleBase& source, CKivFileHandleBase& target) {
        // With 70000 bytes the chunks are 32768, 32768 and 4464. The conversion ends at the first
        // chunk that cannot be read, widened or written in full.
        for (uint32_t remaining = m_length; remaining > 0;) {
            const uint32_t count = std::min(remaining, m_chunkSize);
            if (source.Read(m_bytes.get(), count) != count) return false;
            // The terminator takes the extra element of m_bytes, and is passed along as part of
            // count + 1 but not written to the target.
            m_bytes[count] = '\0';
            // A zero byte or a multi-byte character gives fewer units than bytes.
            if (NarrowToWideCopy(m_units.get(), m_bytes.get(), count + 1) != count) return false;
            if (target.Write(m_units.get(), count, sizeof(KivWChar)) != count * sizeof(KivWChar))
                return false;
            remaining -= count;
        }
        return true;
    }

private:
    static constexpr uint32_t kMaxChunkSize = 32768;

    uint32_t m_length;
    uint32_t m_chunkSize;
    kiv::HeapArray<char> m_bytes;
    kiv::HeapArray<KivWChar> m_units;
};

}  // namespace

CKivFileHandleBase* FileOpenUTF8(const KIVustring& path) {
    CKivFileHandleBase* handle = FileOpenBuffered(path, kAccessWrite, kBinaryRaw, kFileBufferWrites);
    FileWrite(handle, kUtf8Mark.data(), kUtf8Mark.size());  // only fills the buffer, so it cannot fail
    return handle;
}

bool StripUTF8Start(CKivFileHandleBase* handle) {
    return StripMark(handle, kUtf8Mark);
}

bool StripUTF16Start(CKivFileHandleBase* handle) {
    return StripMark(handle, kUtf16Mark);
}

eFileType StripFileStart(CKivFileHandleBase* handle) {
    if (!handle) return kFileTypeNone;
    // A missed mark rewinds the handle, so the second test starts at the first byte again.
    if (StripUTF16Start(handle)) return kFileTypeUTF16;
    return StripUTF8Start(handle) ? kFileTypeUTF8 : kFileTypePlain;
}

bool ReadStringFromFile(CKivFileHandleBase* handle, eFileType type, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return false;
    if (type != kFileTypeUTF16) return FileReadNextLine(handle, buffer, size) != nullptr;

    // Leaves an empty string if the allocation or the read fails.
    buffer[0] = '\0';
    const kiv::HeapArray<KivWChar> line = kiv::AllocateArray<KivWChar>(uint64_t{size} * 2);
    if (!line || !FileReadNextLineW_DEPRECATED(handle, line.get(), size * 2 - 2)) return false;
    // The conversion is given one byte less than the buffer holds, so this terminator stays in
    // place even when the text fills the rest.
    buffer[size - 1] = '\0';
    return KIVConvertUTF16toUTF8(line.get(), std::char_traits<KivWChar>::length(line.get()), buffer,
                                 size - 1);
}

bool CFileMgr::ANSI2UniCode(const char* from, const char* to) {
    if (!from || !to) return false;
    const kiv::OpenFile source(Open(from, kAccessRead, kBinaryRaw));
    const int32_t length = source ? source->Length() : -1;
    // This check also rewinds the source, which Convert relies on to get all `length` bytes.
    if (length < 0 || !IsEightBitText(*source)) return false;
    Widener widener(static_cast<uint32_t>(length));
    // Only a clear Missing lets the conversion go on. An existing target is never overwritten, and
    // a failed lookup counts as a refusal.
    if (!widener.HasBuffers() || kiv::FindSameEntry(from, to) != kiv::os::Lookup::Missing) return false;

    kiv::OpenFile target(Open(to, kAccessWrite, kBinaryRaw));
    // Flush and Close are part of the result, since a write error may show only there.
    return target && target->Write(kUtf16Mark.data(), kUtf16Mark.size()) == kUtf16Mark.size() &&
           widener.Convert(*source, *target) && target->Flush() == 0 && kiv::Close(target);
}

bool FileANSI2UniCode(const char* from, const char* to) {
    const auto manager = kiv::UseFileMgr();
    return manager && manager->ANSI2UniCode(from, to);
}
