// The JPEG side of the reader: it finds the Exif block among the file's sections.

#include "kivbase/system/jpeg_exif.h"

#include <algorithm>

#include "kivbase/files/file_io.h"
#include "kivbase/system/exif_block.h"

namespace {

enum Marker : uint8_t {
    kBaselineFrame = 0xC0,
    kHuffmanTables = 0xC4,
    kStartOfImage = 0xD8,
    kEndOfImage = 0xD9,
    kStartOfScan = 0xDA,
    kQuantisationTables = 0xDB,
    kApplication1 = 0xE1,
    kPadding = 0xFF,
};

constexpr int kMostPadding = 6;
constexpr int kLengthBytes = 2;

/// An Exif block comes before all of these.
bool BelongsToPicture(uint8_t marker) {
    return marker == kBaselineFrame || marker == kHuffmanTables || marker == kEndOfImage ||
           marker == kStartOfScan || marker == kQuantisationTables;
}

}  // namespace

int CJpegExifParser::ParseJpegExif(const KIVustring& path, JpegExifInfo& info) {
    // Opened first, since the path may be the title that is about to be emptied.
    m_file = FileOpen(path, kAccessRead, kBinaryRaw);
    info = {};
    if (!m_file) return CleanUp(kExifCannotOpen);

    uint8_t start[2] = {};
    Read(start, sizeof start);
    return CleanUp(start[0] == kPadding && start[1] == kStartOfImage ? ScanSections(info) : kExifNotJpeg);
}

int CJpegExifParser::CleanUp(int code) {
    if (m_file) FileClose(m_file);
    Reset();
    return code;
}

int CJpegExifParser::ScanSections(JpegExifInfo& info) {
    for (;;) {
        uint8_t marker = kPadding;
        for (int padding = 0; marker == kPadding; ++padding) {
            if (padding > kMostPadding) return kExifTooMuchPadding;
            if (Read(&marker, 1) != 1) return 0;
        }

        uint8_t length[kLengthBytes];
        if (Read(length, kLengthBytes) != kLengthBytes) return 0;
        const int size = (length[0] << 8 | length[1]) - kLengthBytes;
        if (size < 0) return kExifBadSectionLength;
        if (BelongsToPicture(marker)) return 0;

        if (marker != kApplication1) {
            if (SeekForward(size) != 0) return 0;
        } else if (size > 0) {
            const auto section = kiv::AllocateArray<uint8_t>(size);
            if (!section) return kExifNoMemory;
            if (Read(section.get(), size) != size) return 0;
            if (kiv::ParseExif(info, {section.get(), static_cast<size_t>(size)})) return 0;
        }
    }
}

void CJpegExifParser::InitFileBuffer() {
    m_count = static_cast<int32_t>(FileRead(m_file, m_buffer, kBufferSize));
    m_position = 0;
}

/// Answers the bytes copied, which are fewer than `count` at the end of the file.
int CJpegExifParser::Read(void* out, int count) {
    int copied = 0;
    while (copied < count) {
        if (m_position == kNotFilled || m_position == kBufferSize) InitFileBuffer();
        const int step = std::min(count - copied, m_count - m_position);
        if (step == 0) break;
        std::copy_n(m_buffer + m_position, step, static_cast<uint8_t*>(out) + copied);
        m_position += step;
        copied += step;
    }
    return copied;
}

/// Answers 0 or -1. The file stands at the end of the buffered bytes.
int CJpegExifParser::SeekForward(int count) {
    const int beyondBuffer = m_position + count - m_count;
    if (beyondBuffer <= 0) {
        m_position += count;
        return 0;
    }
    const int result = FileSeek(m_file, beyondBuffer, kSeekCurrent);
    InitFileBuffer();
    return result;
}
