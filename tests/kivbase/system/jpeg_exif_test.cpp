#include "kivbase/system/jpeg_exif.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kivbase/files/file_io.h"
#include "support/files.h"
#include "support/producer.h"
#include "support/seam.h"
#include "support/text.h"

namespace kiv::test {
namespace {

using namespace std::string_literals;

constexpr uint16_t kSubDirectory = 0x8769;
constexpr uint16_t kGps = 0x8825;
constexpr uint16_t kTitle = 0x9C9B;

struct Entry {
    uint16_t tag;
    uint16_t format;
    uint32_t components;
    uint32_t value;
};

/// Builds an Exif block from the inside out: each piece is appended, and its offset answered.
class Block {
public:
    explicit Block(bool bigEndian) : m_bigEndian(bigEndian) {}

    uint32_t End() const { return static_cast<uint32_t>(8 + m_body.size()); }

    uint32_t Bytes(const std::string& bytes) {
        m_body += bytes;
        return End() - static_cast<uint32_t>(bytes.size());
    }

    uint32_t Directory(const std::vector<Entry>& entries, uint32_t next = 0) {
        std::string bytes = Number(static_cast<uint32_t>(entries.size()), 2);
        for (const Entry& e : entries) {
            bytes += Number(e.tag, 2) + Number(e.format, 2) + Number(e.components, 4) + Number(e.value, 4);
        }
        return Bytes(bytes + Number(next, 4));
    }

    Entry Letter(uint16_t tag, char letter) const {
        return {tag, 2, 2, uint32_t(letter) << (m_bigEndian ? 24 : 0)};
    }

    Entry Angle(uint16_t tag, std::vector<uint32_t> halves, uint16_t format = 5) {
        std::string bytes;
        for (const uint32_t half : halves) bytes += Number(half, 4);
        return {tag, format, static_cast<uint32_t>(halves.size() / 2), Bytes(bytes)};
    }

    Entry Title(const std::u16string& text) {
        const std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
        return {kTitle, 1, static_cast<uint32_t>(bytes.size()), Bytes(bytes)};
    }

    std::string Finish(uint32_t firstDirectory) const {
        return "Exif\0\0"s + (m_bigEndian ? "MM" : "II") + Number(42, 2) + Number(firstDirectory, 4) + m_body;
    }

    std::string WithGps(const std::vector<Entry>& entries) {
        return Finish(Directory({{kGps, 4, 1, Directory(entries)}}));
    }

private:
    std::string Number(uint32_t value, size_t size) const {
        std::string bytes(reinterpret_cast<const char*>(&value), size);
        if (m_bigEndian) std::ranges::reverse(bytes);
        return bytes;
    }

    bool m_bigEndian;
    std::string m_body;
};

std::string Section(uint8_t marker, const std::string& body) {
    const size_t length = body.size() + 2;
    return std::string{'\xFF', char(marker), char(length >> 8), char(length)} + body;
}

const std::string kStart = "\xFF\xD8";

/// The parameter tells whether the block is big-endian.
class Exif : public testing::TestWithParam<bool> {
protected:
    int ParseFile(const std::string& bytes) {
        return m_parser.ParseJpegExif(Kiv(m_folder.Write("photo.jpg", bytes)), m_info);
    }

    void Parse(const std::string& block) { ASSERT_EQ(ParseFile(kStart + Section(0xE1, block)), 0); }

    std::string Titled() {
        Block block(GetParam());
        return Section(0xE1, block.Finish(block.Directory({block.Title(u"found")})));
    }

    ScratchFolder m_folder;
    Block m_block{GetParam()};
    CJpegExifParser m_parser;
    JpegExifInfo m_info;
};

INSTANTIATE_TEST_SUITE_P(ByteOrders, Exif, testing::Bool());

TEST_P(Exif, ReadsPositionAndTitle) {
    m_block.Bytes("x");  // Nothing is aligned.
    const uint32_t gps =
        m_block.Directory({m_block.Letter(1, 'S'), m_block.Angle(2, {40, 1, 30, 1, 0, 0}),
                           m_block.Letter(3, 'W'), m_block.Angle(4, {74, 1, 30, 2, 4500, 100})});
    const uint32_t inner = m_block.Directory({m_block.Title(u"Caf\u00E9 \U0001F69A\0junk"s)});
    const uint32_t second = m_block.Directory({{kGps, 4, 1, gps}});
    Parse(m_block.Finish(m_block.Directory({{0x010F, 2, 1, 0}, {kSubDirectory, 4, 1, inner}}, second)));

    EXPECT_EQ(m_info.latitude, 40.5);
    EXPECT_DOUBLE_EQ(m_info.longitude, 74.2625);
    EXPECT_EQ(m_info.latitudeRef, 'S');
    EXPECT_EQ(m_info.longitudeRef, 'W');
    EXPECT_EQ(m_info.title, "Caf\xC3\xA9 \xF0\x9F\x9A\x9A");

    EXPECT_EQ(m_parser.ParseJpegExif("no such photo", m_info), kExifCannotOpen);
    EXPECT_TRUE(m_info.latitude == 0 && m_info.longitudeRef == 0 && m_info.title.empty());
}

TEST_P(Exif, RationalsAreSignedOnlyInTheSignedFormat) {
    Parse(m_block.WithGps({m_block.Angle(2, {4'000'000'000, 100'000'000, 0, 1, 0, 1}),
                           m_block.Angle(4, {uint32_t(-9), 2, 0, 1, 0, 1}, 10)}));
    EXPECT_EQ(m_info.latitude, 40);
    EXPECT_EQ(m_info.longitude, -4.5);
}

TEST_P(Exif, BadGpsEntriesArePassedOverUntilAnAngleHasTheWrongFormat) {
    const Entry angle = m_block.Angle(2, {1, 1, 0, 1, 0, 1});
    Parse(m_block.WithGps({{2, 5, 2, angle.value},
                           {2, 5, 3, 0xFFFFFFF0},
                           {2, 5, 0x20000003, angle.value},
                           {2, 13, 3, angle.value},
                           m_block.Letter(1, 'N'),
                           {2, 4, 3, angle.value},
                           m_block.Letter(3, 'E')}));
    EXPECT_EQ(m_info.latitude, 0);
    EXPECT_EQ(m_info.latitudeRef, 'N');
    EXPECT_EQ(m_info.longitudeRef, 0);
}

TEST_P(Exif, NestingEndsAfterFourLevels) {
    uint32_t directory = m_block.Directory({m_block.Title(u"deep")});
    for (int depth = 1; depth <= 5; ++depth) {
        directory = depth % 2 ? m_block.Directory({{kSubDirectory, 4, 1, directory}})
                              : m_block.Directory({}, directory);
        Parse(m_block.Finish(directory));
        EXPECT_EQ(m_info.title, depth <= 4 ? "deep" : "") << depth;
    }
}

TEST_P(Exif, DirectoryThatPointsAtItselfIsWalkedOnce) {
    const Entry title = m_block.Title(u"loop");
    std::vector<Entry> entries(5400, {kSubDirectory, 4, 1, m_block.End()});
    entries.push_back(title);
    Parse(m_block.Finish(m_block.Directory(entries, m_block.End())));
    EXPECT_EQ(m_info.title, "loop");
}

TEST_P(Exif, LastDirectoryMayLackHalfOrAllOfItsLink) {
    const std::string whole = m_block.Finish(m_block.Directory({m_block.Title(u"found")}));
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        Parse(whole.substr(0, whole.size() - cut));
        EXPECT_EQ(m_info.title, cut == 0 || cut == 2 || cut == 4 ? "found" : "") << cut;
    }
}

TEST_P(Exif, ScanFindsTheBlockOrSaysWhyNot) {
    const std::string exif = Titled();
    const std::tuple<std::string, int, const char*> cases[] = {
        {kStart + Section(0xE0, "JFIF") + Section(0xE1, "http://ns") + Section(0xE1, "") + exif, 0, "found"},
        {kStart + std::string(5, '\xFF') + exif, 0, "found"},
        {kStart + std::string(6, '\xFF') + exif, kExifTooMuchPadding, ""},
        {kStart + Section(0xDB, "tables") + exif, 0, ""},
        {kStart + "\xFF\xE0\x00\x01"s + exif, kExifBadSectionLength, ""},
        {kStart + "\xFF\xE0\x7F\xFF"s + exif, 0, ""},
        {kStart + "\xFF\xE0\x00"s, 0, ""},
        {kStart + exif.substr(0, exif.size() - 2), 0, ""},
        {kStart, 0, ""},
        {"\xFF", kExifNotJpeg, ""},
        {"GIF89a", kExifNotJpeg, ""},
    };
    for (const auto& [bytes, result, title] : cases) {
        EXPECT_EQ(ParseFile(bytes), result) << testing::PrintToString(bytes);
        EXPECT_EQ(m_info.title, title) << testing::PrintToString(bytes);
    }
}

TEST_P(Exif, BlockMayLieAnywhereAboutTheEndOfTheReadBuffer) {
    for (const size_t around : {1000, 2030, 65500}) {
        for (size_t size = around; size < around + 24; ++size) {
            EXPECT_EQ(ParseFile(kStart + Section(0xFE, std::string(size, 'c')) + Titled()), 0);
            EXPECT_EQ(m_info.title, "found") << size;
        }
    }
}

TEST_P(Exif, NoMemoryForTheBlockIsReported) {
    const ScopedProducer host;
    const KIVustring path = Kiv(m_folder.Write("photo.jpg", kStart + Titled()));
    const OpenFile keepsThePoolsFilled(FileOpen(path, kAccessRead));
    {
        const Fault noMemory(Resource::Allocation,
                             CountAllocations([&] { OpenFile(FileOpen(path, kAccessRead)); }) + 1);
        EXPECT_EQ(m_parser.ParseJpegExif(path, m_info), kExifNoMemory);
    }
    EXPECT_EQ(m_parser.ParseJpegExif(path, m_info), 0);
    EXPECT_EQ(m_info.title, "found");
}

TEST_P(Exif, FailingDiskLeavesTheParserUsable) {
    const KIVustring path =
        Kiv(m_folder.Write("photo.jpg", kStart + Section(0xFE, std::string(3000, 'c')) + Titled()));
    int result = 0;
    FailEachInTurn(
        Resource::File, Failure::ForGood, [&] { result = m_parser.ParseJpegExif(path, m_info); },
        [&](bool struck) {
            EXPECT_TRUE(result == 0 || result == kExifCannotOpen || result == kExifNotJpeg) << result;
            EXPECT_TRUE(m_info.title == "found" || (struck && m_info.title.empty()));
        });
}

}  // namespace
}  // namespace kiv::test
