/// @file
/// Where a photo was taken and what it is called, from the Exif block of its JPEG file.
#pragma once

#include "kivbase/core/heap.h"
#include "kivbase/text/ustring.h"

/// What is absent from the photo stays zero or empty.
struct JpegExifInfo {
    double latitude = 0;  ///< Degrees. The hemisphere is in the letter.
    double longitude = 0;
    char latitudeRef = 0;   ///< As stored: normally 'N' or 'S'.
    char longitudeRef = 0;  ///< Normally 'E' or 'W'.
    KIVustring title;       ///< The title that Windows shows.
};

inline constexpr int kExifCannotOpen = -2;
inline constexpr int kExifNotJpeg = -3;
inline constexpr int kExifTooMuchPadding = -4;  ///< Seven 0xFF bytes where a marker belongs.
inline constexpr int kExifBadSectionLength = -5;
inline constexpr int kExifNoMemory = -6;

/// Safe on any bytes. One thread uses a parser at a time; no file is open between parses.
class KIVBASE_API CJpegExifParser : public KivHeapObject {
public:
    /// Overwrites `info`. Answers 0 whether or not there was an Exif block, or one of the codes above.
    /// A damaged block yields as much as could be read of it.
    int ParseJpegExif(const KIVustring& path, JpegExifInfo& info);

private:
    static constexpr int kBufferSize = 1024;
    static constexpr int kNotFilled = -1;

    void Reset() { *this = {}; }
    int CleanUp(int code);
    int ScanSections(JpegExifInfo& info);

    void InitFileBuffer();
    int Read(void* out, int count);
    int SeekForward(int count);

    uint8_t m_buffer[kBufferSize] = {};
    int32_t m_position = kNotFilled;
    int32_t m_count = 0;
    CKivFileHandleBase* m_file = nullptr;
};
