/// @file
/// XPDS packages built by hand from the format page, without the packer.
#pragma once

#include <vector>

#include "support/stored_bytes.h"

namespace kiv::test {

inline constexpr size_t kChunk = 0x1FF00;
inline constexpr uint32_t kPreamble = 15;

inline uint32_t PaddedCrc(std::string bytes) {
    bytes.resize((bytes.size() + 3) / 4 * 4);
    uint32_t crc = 0xFFFFFFFF;
    for (const uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

inline std::string ChunkRecord(uint64_t raw, uint64_t compressed) {
    return Little(0x5863EA0A) + Little(raw) + Little(compressed) + Little(0x5863EA0A ^ raw ^ compressed);
}

struct Entry {
    std::string path;
    bool compressed;
    uint64_t size;
    uint32_t crc;
    std::string data;
};

inline Entry Raw(const std::string& path, const std::string& file) {
    return {path, false, file.size(), PaddedCrc(file), file};
}

inline Entry Chunked(const std::string& path, const std::string& file, size_t chunkSize = kChunk) {
    Entry entry{path, true, file.size(), PaddedCrc(file), ""};
    for (size_t start = 0; start < file.size(); start += chunkSize) {
        const std::string chunk = file.substr(start, chunkSize);
        const std::string block = EncodedBlock(chunk);
        entry.data += ChunkRecord(chunk.size(), block.size()) + block;
    }
    return entry;
}

inline std::string WithHeader(const std::string& text, const std::string& data = "") {
    return kSignatureBytes + Little(text.size() + 1) + text + '\0' + data;
}

inline std::string Package(const std::vector<Entry>& entries, const std::string& region = "") {
    const auto number = [](const char* name, uint64_t value) {
        return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
    };
    std::string list = entries.empty() ? "" : "\r\n";
    std::string data;
    for (const Entry& entry : entries) {
        list += "<PackedFileInfo Path=\"" + entry.path + "\"" + number("Compressed", entry.compressed) +
                number("Size", entry.size) + number("CompressedSize", entry.data.size()) +
                number("StartPosition", data.size()) + number("CRC", entry.crc) + "></PackedFileInfo>\r\n";
        data += entry.data;
    }
    return WithHeader("<?xml version=\"1.0\"?>\r\n<PDSFileContents RegionDir=\"" + region + "\"" +
                          number("DataSetSize", data.size()) + ">" + list + "</PDSFileContents>\r\n",
                      data);
}

/// The offset of the first entry's data.
inline uint32_t DataStart(const std::string& package) {
    return static_cast<uint32_t>(package.find('\0', kPreamble) + 1);
}

}  // namespace kiv::test
