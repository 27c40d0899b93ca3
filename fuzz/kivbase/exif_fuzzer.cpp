// Any bytes as a photo. The answer must be sound, and must not depend on where the read buffer ends.

#include <cmath>
#include <fstream>
#include <string>

#include "kivbase/system/jpeg_exif.h"
#include "kivbase/text/utf8_count.h"
#include "support/fuzzer.h"

namespace {

using kiv::fuzz::Require;

// Writes the input to a file, parses it, checks the answer, and parses it again with a comment
// section inserted. Both runs and all later inputs use the one static parser, so state left from
// an earlier photo can show as a difference. The stream is a temporary that closes at the end of
// its statement, so the file is complete before it is parsed.
int Parse(const std::string& bytes, JpegExifInfo& info) {
    static CJpegExifParser parser;
    std::ofstream("photo.jpg", std::ios::binary) << bytes;
    return parser.ParseJpegExif("photo.jpg", info);
}

std::string CommentSection(size_t size) {
    // The length field counts its own two bytes, high byte first: 968 gives 970, stored as 03 CA.
    const size_t length = size + 2;
    return std::string{'\xFF', '\xFE', static_cast<char>(length >> 8), static_cast<char>(length)} +
           std::string(size, 'c');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(data, data + size);
    JpegExifInfo info;
    const int result = Parse(bytes, info);
    Require((result == kExifNotJpeg) == !bytes.starts_with("\xFF\xD8"),
            "only the first two bytes make a JPEG");
    // Going on would make the insertion below throw for an input shorter than 2 bytes.
    if (result == kExifNotJpeg) return 0;

    Require(result == 0 || result == kExifTooMuchPadding || result == kExifBadSectionLength,
            "a known result");
    Require(std::isfinite(info.latitude) && std::isfinite(info.longitude), "the angles are numbers");
    Require(IsValidUTF8String(info.title.c_str(), static_cast<int>(info.title.length()), true),
            "the title is UTF-8");

    JpegExifInfo moved;
    // The filler is 1 to 1018 bytes: an input of 100 bytes gets 1018 - 50 = 968, and all behind
    // the first two bytes moves by 972.
    bytes.insert(2, CommentSection(1018 - size / 2 % 1018));
    Require(Parse(bytes, moved) == result && moved.latitude == info.latitude &&
                moved.longitude == info.longitude && moved.latitudeRef == info.latitudeRef &&
                moved.longitudeRef == info.longitudeRef && moved.title == info.title,
            "a comment in front changes nothing");
    return 0;
}
