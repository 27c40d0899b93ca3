#include "kivbase/system/exif_block.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <optional>

#include "kivbase/core/little_endian.h"
#include "kivbase/system/byte_order.h"

namespace kiv {
namespace {

using Bytes = std::span<const uint8_t>;

constexpr uint8_t kSignature[] = {'E', 'x', 'i', 'f', 0, 0};
constexpr size_t kOffsetRange = 1 << 16;

// The TIFF header, from which all offsets count: the byte order, a mark, the first directory's offset.
constexpr size_t kHeaderSize = 8;
constexpr size_t kMarkOffset = 2;
constexpr size_t kFirstLinkOffset = 4;
constexpr uint16_t kTiffMark = 42;

// A directory: a count, the entries, and the offset of the next directory.
constexpr size_t kCountSize = 2;
constexpr size_t kEntrySize = 12;
constexpr size_t kLinkSize = 4;
constexpr int kDeepestNesting = 4;
constexpr uint32_t kMostComponents = 65536;

// An entry: tag, format, component count, and the value or, when that is longer, its offset.
constexpr size_t kFormatOffset = 2;
constexpr size_t kComponentsOffset = 4;
constexpr size_t kValueOffset = 8;
constexpr size_t kInlineValueSize = 4;

constexpr uint8_t kFormatSizes[] = {1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};  // Of the formats 1 to 12.
constexpr uint16_t kRational = 5;
constexpr uint16_t kSignedRational = 10;
constexpr size_t kRationalSize = 8;

enum Tag : uint16_t {
    kLatitudeRef = 1,
    kLatitude = 2,
    kLongitudeRef = 3,
    kLongitude = 4,
    kExifDirectory = 0x8769,
    kGpsDirectory = 0x8825,
    kWindowsTitle = 0x9C9B,
};

/// `size` bytes at `value` lie inside the data, and so do four.
struct Entry {
    uint16_t tag;
    uint16_t format;
    uint32_t components;
    size_t value;
    size_t size;
};

/// Each offset is walked at most once as each kind of directory, which bounds the work on hostile input.
class DirectoryWalk {
public:
    DirectoryWalk(JpegExifInfo& info, Bytes data, bool bigEndian)
        : m_info(info), m_data(data), m_bigEndian(bigEndian) {}

    bool Run() {
        if (ConvertUShort(kMarkOffset) != kTiffMark) return false;
        const bool accepted = ProcessExifDir(ConvertUInt(kFirstLinkOffset), 0);
        if (m_title) StoreTitle(*m_title);
        return accepted;
    }

private:
    using OffsetSet = std::bitset<kOffsetRange>;

    bool ProcessExifDir(size_t directory, int nesting);
    bool ProcessGPSInfo(size_t directory);
    bool Enter(size_t directory, OffsetSet& walked) const;
    std::optional<Entry> ReadEntry(size_t at) const;
    double ReadRational(size_t at, bool isSigned) const;
    bool ReadAngle(const Entry& entry, double& degrees) const;
    void StoreTitle(Bytes text);

    bool Holds(uint64_t offset, uint64_t size) const { return offset + size <= m_data.size(); }

    template <class T>
    T Convert(size_t at) const {
        const T value = LoadLittle<T>(&m_data[at]);
        return m_bigEndian ? ConvBig2Little(value) : value;
    }
    uint16_t ConvertUShort(size_t at) const { return Convert<uint16_t>(at); }
    uint32_t ConvertUInt(size_t at) const { return Convert<uint32_t>(at); }
    int32_t ConvertInt(size_t at) const { return static_cast<int32_t>(ConvertUInt(at)); }

    JpegExifInfo& m_info;
    Bytes m_data;
    bool m_bigEndian;
    std::optional<Bytes> m_title;  ///< The last one met. Converting each would let a small file cost hours.
    OffsetSet m_walked;
    OffsetSet m_walkedAsGps;
};

bool DirectoryWalk::ProcessExifDir(size_t directory, int nesting) {
    if (nesting > kDeepestNesting || !Enter(directory, m_walked)) return false;
    const size_t end = directory + kCountSize + kEntrySize * ConvertUShort(directory);
    // Some cameras leave out the last directory's link, or half of it.
    const bool hasLink = Holds(end, kLinkSize);
    if (!hasLink && end != m_data.size() && end + kLinkSize / 2 != m_data.size()) return false;

    for (size_t at = directory + kCountSize; at < end; at += kEntrySize) {
        const auto entry = ReadEntry(at);
        if (!entry || entry->components > kMostComponents) continue;
        switch (entry->tag) {
            case kExifDirectory: ProcessExifDir(ConvertUInt(entry->value), nesting + 1); break;
            case kGpsDirectory: ProcessGPSInfo(ConvertUInt(entry->value)); break;
            case kWindowsTitle: m_title = m_data.subspan(entry->value, entry->size); break;
            default: break;
        }
    }
    if (hasLink && ConvertUInt(end) != 0) ProcessExifDir(ConvertUInt(end), nesting + 1);
    return true;
}

bool DirectoryWalk::ProcessGPSInfo(size_t directory) {
    if (!Enter(directory, m_walkedAsGps)) return false;
    const size_t end = directory + kCountSize + kEntrySize * ConvertUShort(directory);
    for (size_t at = directory + kCountSize; at < end; at += kEntrySize) {
        if (!Holds(at, kEntrySize)) return false;
        const auto entry = ReadEntry(at);
        if (!entry) continue;
        if (entry->tag == kLatitudeRef) m_info.latitudeRef = static_cast<char>(m_data[entry->value]);
        if (entry->tag == kLongitudeRef) m_info.longitudeRef = static_cast<char>(m_data[entry->value]);
        if (entry->tag == kLatitude && !ReadAngle(*entry, m_info.latitude)) return false;
        if (entry->tag == kLongitude && !ReadAngle(*entry, m_info.longitude)) return false;
    }
    return true;
}

/// False when the directory's count lies outside the data, or it was walked before.
bool DirectoryWalk::Enter(size_t directory, OffsetSet& walked) const {
    if (!Holds(directory, kCountSize) || walked[directory]) return false;
    walked[directory] = true;
    return true;
}

/// Nothing for an unknown format or a value outside the data.
std::optional<Entry> DirectoryWalk::ReadEntry(size_t at) const {
    const uint16_t format = ConvertUShort(at + kFormatOffset);
    if (format < 1 || format > std::size(kFormatSizes)) return std::nullopt;
    const uint32_t components = ConvertUInt(at + kComponentsOffset);
    const uint64_t size = uint64_t{components} * kFormatSizes[format - 1];
    const uint64_t value = size > kInlineValueSize ? ConvertUInt(at + kValueOffset) : at + kValueOffset;
    if (!Holds(value, size)) return std::nullopt;
    return Entry{ConvertUShort(at), format, components, value, size};
}

double DirectoryWalk::ReadRational(size_t at, bool isSigned) const {
    const auto half = [&](size_t offset) {
        return isSigned ? static_cast<double>(ConvertInt(offset)) : static_cast<double>(ConvertUInt(offset));
    };
    const double denominator = half(at + kRationalSize / 2);
    return denominator == 0 ? 0 : half(at) / denominator;
}

/// False when the entry holds no rationals at all. One with too few is passed over.
bool DirectoryWalk::ReadAngle(const Entry& entry, double& degrees) const {
    constexpr double kPartsOfDegree[] = {1, 60, 3600};
    if (entry.format != kRational && entry.format != kSignedRational) return false;
    if (entry.components < std::size(kPartsOfDegree)) return true;
    degrees = 0;
    for (size_t i = 0; i < std::size(kPartsOfDegree); ++i) {
        degrees += ReadRational(entry.value + i * kRationalSize, entry.format == kSignedRational) /
                   kPartsOfDegree[i];
    }
    return true;
}

/// The text is little-endian UTF-16 in either byte order, at any alignment, and ends at its first zero.
void DirectoryWalk::StoreTitle(Bytes text) {
    const size_t length = text.size() / sizeof(KivWChar);
    const auto units = AllocateArray<KivWChar>(length + 1);
    if (!units) return;
    std::memcpy(units.get(), text.data(), length * sizeof(KivWChar));
    units[length] = 0;
    m_info.title = KIVustring(units.get());
}

}  // namespace

bool ParseExif(JpegExifInfo& info, Bytes section) {
    if (section.size() < sizeof kSignature + kHeaderSize) return false;
    if (!std::ranges::equal(section.first(sizeof kSignature), kSignature)) return false;
    const Bytes data = section.subspan(sizeof kSignature);
    if (data[0] != data[1] || (data[0] != 'I' && data[0] != 'M')) return false;
    return DirectoryWalk(info, data, data[0] == 'M').Run();
}

}  // namespace kiv
