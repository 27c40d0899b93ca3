// Every way of writing a file, on a disk with no room: the failure is reported, never success.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>

#include "compress/archives.h"
#include "compress/legacy_package.h"
#include "compress/pds_handler.h"
#include "config/config.h"
#include "full_disk.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/core/vector.h"
#include "kivbase/files/file_copy.h"
#include "kivbase/files/file_io.h"
#include "kivbase/files/record_file.h"
#include "kivbase/files/text_files.h"
#include "kivbase/messaging/file_logger.h"
#include "kivbase/messaging/log_data_holder.h"
#include "kivbase/system/sys_attr.h"
#include "support/files.h"
#include "support/stored_bytes.h"
#include "support/text.h"

namespace kiv::test {
namespace {

// GoogleTest builds a new fixture for each test, so each begins with the disk just filled by the
// constructor of m_disk and ends with it emptied. Inputs lie in m_sources, off that disk. Tests
// that free space skip themselves when only the device is there.
class OnAFullDisk : public testing::Test {
protected:
    void SetUp() override {
        if (!m_disk.Lacking().empty()) GTEST_SKIP() << m_disk.Lacking();
    }

    KIVustring On(std::string_view name) const { return Kiv(m_disk.Path(name)); }

    /// A package of one file, "map", that holds `bytes`; it lies beside the sources, off the full disk.
    std::string PackOneMap(const std::string& bytes) {
        m_sources.Write("in/map", bytes);
        const std::string from = WithBackslashes(m_sources.Path("in\\")),
                          package = m_sources.Path("map.xpds");
        const char* names[] = {"map"};
        // An ASSERT cannot stand in a function that returns a value, so callers check HasFailure
        // before they use the package.
        EXPECT_TRUE(PDSHandler_Pack(from.c_str(), names, 1, package.c_str(), from.c_str(), nullptr));
        return package;
    }

    /// What a file on the full disk holds; nothing is known of the device that stands in.
    void ExpectStored(std::string_view name, std::string_view bytes) const {
        if (m_disk.LackingFileSystem().empty()) {
            EXPECT_EQ(ReadWholeFile(m_disk.Path(name)), bytes);
        }
    }

    ScratchFolder m_sources;
    FullDisk m_disk;
};

/// Bytes that tell where each of them belongs.
std::string Numbered(size_t size) {
    std::string bytes(size, '\0');
    // The remainder repeats after 23 bytes and the last term grows by one with each page, so for
    // the sizes used here the same place in two pages holds different bytes. Byte 0 is 'a'; byte
    // 4096 is 'd', from 4096 % 23 = 2 and 4096 / 4096 = 1.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23 + i / 4096);
    return bytes;
}

// Goes through twelve cases: three kinds of access, two settings of flags, flushed or not, each
// starting from an empty file. Close must fail in all of them, even after a flush has already
// answered -1.
TEST_F(OnAFullDisk, AHandleReportsTheBytesThatFoundNoRoom) {
    for (const eAccessMode access : {kAccessWrite, kAccessAppend, kAccessReadWrite}) {
        for (const uint32_t flags : {0u, kFileBufferWrites}) {
            for (const bool flushing : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "access " << access << ", flags " << flags << (flushing ? ", flushed" : ""));
                WriteWholeFile(m_disk.Path("f"), "");
                OpenFile file(FileOpenBuffered(On("f"), access, kBinaryRaw, flags));
                ASSERT_TRUE(file);
                FileWrite(file.get(), "lost", 4);  // may only have reached a buffer
                if (flushing) {
                    EXPECT_EQ(FileFlush(file.get()), -1);
                }
                EXPECT_FALSE(Close(file));
                ExpectStored("f", "");
            }
        }
    }
}

// Lets part of a write through, then makes room again and checks that the handle stays failed.
// Were a later write accepted, its bytes would close up over the lost ones and the file would be
// silently wrong.
TEST_F(OnAFullDisk, AfterAShortWriteNoByteLandsAtAWrongPlace) {
    if (!m_disk.LackingFileSystem().empty()) GTEST_SKIP() << m_disk.LackingFileSystem();
    const std::string bytes = Numbered(10000);
    for (const uint32_t flags : {0u, kFileBufferWrites}) {
        SCOPED_TRACE(flags);
        m_disk.MakeRoom(4096);
        OpenFile file(FileOpenBuffered(On("f"), kAccessWrite, kBinaryRaw, flags));
        EXPECT_LT(FileWrite(file.get(), bytes.data(), 10000), 10000u);
        const int32_t position = FileTell(file.get());

        m_disk.Empty();  // room enough now, but the bytes that came before are lost
        for (int write = 0; write < 12; ++write) EXPECT_EQ(FileWrite(file.get(), bytes.data(), 100), 0u);
        EXPECT_EQ(FileTell(file.get()), position);
        EXPECT_EQ(FileFlush(file.get()), -1);
        EXPECT_FALSE(Close(file));
        const std::string stored = ReadWholeFile(m_disk.Path("f"));
        // Any length will do, as long as it is a prefix. Had 4096 bytes been stored, a late write
        // would put 'a' where 'd' belongs, and the comparison would show it.
        EXPECT_EQ(stored, bytes.substr(0, stored.size()));

        // The next turn calls MakeRoom, which shrinks the filler, so the filler must be back and
        // the disk full again.
        std::filesystem::remove(NativePath(m_disk.Path("f")));
        ASSERT_TRUE(m_disk.Fill());
    }
}

// Compares three accounts of a short write: the answer of FileWrite, the position and the size on
// disk. At most 3 pages, 12288 bytes, are free for 20000. How much of the free room gets used is
// left open, as long as it is more than nothing.
TEST_F(OnAFullDisk, AShortWriteAnswersTheBytesThatReachedTheFile) {
    if (!m_disk.LackingFileSystem().empty()) GTEST_SKIP() << m_disk.LackingFileSystem();
    const std::string bytes = Numbered(20000);
    for (const size_t pages : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << pages << " pages free");
        m_disk.MakeRoom(pages * 4096);
        OpenFile file(FileOpen(On("f"), kAccessWrite));
        const uint32_t written = FileWrite(file.get(), bytes.data(), bytes.size());
        EXPECT_GT(written, 0u);
        EXPECT_EQ(FileTell(file.get()), static_cast<int32_t>(written));
        EXPECT_FALSE(Close(file));
        const std::string stored = ReadWholeFile(m_disk.Path("f"));
        EXPECT_EQ(stored.size(), written);
        EXPECT_TRUE(stored == bytes.substr(0, stored.size()));

        std::filesystem::remove(NativePath(m_disk.Path("f")));
        ASSERT_TRUE(m_disk.Fill());
    }
}

struct Record {
    int32_t count;
};

// One number between a begin and an end row. The fourth value equals the length of the name, 3 for
// Rec and 5 for Count, so a new name needs a new value. The wide table below mirrors these rows.
constexpr FileParseCode kTable[] = {
    {"Rec", 0, 0, 3, kParseBegin},
    {"Count", offsetof(Record, count), 4, 5, kParseNumber},
    {"End", 0, 0, 3, kParseEnd},
};

constexpr FileParseCodeW kWideTable[] = {
    {KIV_W("Rec"), 0, 0, 3, kParseBegin},
    {KIV_W("Count"), offsetof(Record, count), 4, 5, kParseNumber},
    {KIV_W("End"), 0, 0, 3, kParseEnd},
};

// Holds each way of writing as a function that answers whether it succeeded, and expects false
// from each one it runs. The functions bring unlike answers to one form: Comp_ZipFiles means
// success by 0, FileCopy by kFileCopyDone, FPC_SaveFile by 1. A new writer needs only a row in the
// table.
TEST_F(OnAFullDisk, EveryWriterReportsIt) {
    struct Writer {
        const char* name;
        std::function<bool()> succeeds;
        bool needsFileSystem = false;  ///< It deletes or renames files, which the device must not suffer.
    };
    const KIVustring source = Kiv(m_sources.Write("source", Numbered(20000)));
    const char* names[] = {"source"};
    // Success needs all three steps. A write may have reached only a buffer, so its good answer
    // proves nothing until Close agrees; a file that cannot even be opened counts as a reported
    // failure too.
    const auto closedAfter = [](OpenFile file, const std::function<bool(CKivFileHandleBase*)>& write) {
        return file && write(file.get()) && Close(file);
    };
    const Record record{7};
    const Writer writers[] = {
        {"record file",
         [&] {
             return closedAfter(OpenFile(FileOpen(On("r"), kAccessWrite)),
                                [&](auto* file) { return FPC_SaveFile(kTable, file, &record, "a") == 1; });
         }},
        {"wide record file",
         [&] {
             return closedAfter(OpenFile(FileOpen(On("r"), kAccessWrite)), [&](auto* file) {
                 return FPC_SaveFileW(kWideTable, file, &record, KIV_W("a")) == 1;
             });
         }},
        {"string",
         [&] {
             return closedAfter(OpenFile(FileOpen(On("s"), kAccessWrite)),
                                [](auto* file) { return KIVustring::printf(file, "%d lines", 3); });
         }},
        {"wide string",
         [&] {
             return closedAfter(OpenFile(FileOpen(On("s"), kAccessWrite, kBinaryText)),
                                [](auto* file) { return KIVwstring("two\nlines").printf(file); });
         }},
        {"UTF-8 file",
         [&] { return closedAfter(OpenFile(FileOpenUTF8(On("u"))), [](auto*) { return true; }); }},
        {"vector",
         [&] {
             TVector<char> bytes;
             for (const char byte : std::string_view("vector")) bytes.Add(byte);
             return bytes.WriteToFile(On("v"), false);
         }},
        {"block archive",
         [&] {
             return Comp_ZipFiles(m_sources.Path().c_str(), names, 1, m_disk.Path("a").c_str(), nullptr) == 0;
         }},
        {"conversion to UTF-16", [&] { return FileANSI2UniCode(source.c_str(), m_disk.Path("w").c_str()); }},
        {"copy", [&] { return FileCopy(source, On("c"), true) == kFileCopyDone; }, true},
        {"folder copy", [&] { return FileCopyDir(Kiv(m_sources.Path()), On("d"), true, true); }, true},
        {"tree copy", [&] { return FileCopyRecursive(Kiv(m_sources.Path()), On("t")) == kFileCopyDone; },
         true},
        {"package",
         [&] {
             return PDSHandler_Pack(m_sources.Path().c_str(), names, 1, m_disk.Path("p.xpds").c_str(),
                                    m_sources.Path().c_str(), nullptr);
         },
         true},
    };
    for (const Writer& writer : writers) {
        if (writer.needsFileSystem && !m_disk.LackingFileSystem().empty()) continue;
        EXPECT_FALSE(writer.succeeds()) << writer.name;
    }
}

// The package itself lies off the full disk, so only its output meets the lack of room. The map
// takes 20000 bytes unpacked, more than the 8192 of the second turn, and no part of it may stay
// behind.
TEST_F(OnAFullDisk, AnUnpackReportsIt) {
    if (!m_disk.LackingFileSystem().empty()) GTEST_SKIP() << m_disk.LackingFileSystem();
    const std::string package = PackOneMap(Numbered(20000));
    ASSERT_FALSE(HasFailure());
    for (const size_t room : {0, 8192}) {
        SCOPED_TRACE(room);
        if (room > 0) m_disk.MakeRoom(room);
        EXPECT_NE(PDSHandler_Unpack(package.c_str(), m_disk.Path("out").c_str(), false, nullptr), kPDSDone);
        EXPECT_FALSE(PathExists(m_disk.Path("out/map")));
    }
}

// The old version is written while there is room and the filler then takes the rest, so the new
// one has to find room beside it and cannot. The call is asked to erase the archive, yet the
// archive must survive, since its file was not unpacked.
TEST_F(OnAFullDisk, AnArchiveLeavesTheOldVersionOfAFileThatFindsNoRoom) {
    if (!m_disk.LackingFileSystem().empty()) GTEST_SKIP() << m_disk.LackingFileSystem();
    const std::string archive = m_sources.Write("in.zip", ArchiveRecord("a.txt", Numbered(20000)));
    m_disk.Empty();
    WriteWholeFile(m_disk.Path("out/a.txt"), "old");
    ASSERT_TRUE(m_disk.Fill());
    for (const size_t room : {0, 8192}) {
        SCOPED_TRACE(room);
        if (room > 0) m_disk.MakeRoom(room);
        // An archive of one file cannot give 99, so a 0 afterwards must come from the call.
        uint32_t files = 99;
        Comp_UnzipFilesUseful(archive.c_str(), m_disk.Path("out").c_str(), &files, nullptr, /*erase=*/true);
        EXPECT_EQ(files, 0u);
        EXPECT_EQ(ReadWholeFile(m_disk.Path("out/a.txt")), "old");
        EXPECT_FALSE(PathExists(m_disk.Path("out/a.txt.unzip")));
        EXPECT_TRUE(PathExists(archive));
    }
}

// Tries both archive writers over older outputs of the same names. Comparing the whole tree, not
// just the two outputs, also catches a temporary file left on the disk.
TEST_F(OnAFullDisk, AWriterLeavesTheOlderOutputThatFindsNoRoom) {
    if (!m_disk.LackingFileSystem().empty()) GTEST_SKIP() << m_disk.LackingFileSystem();
    // Noise does not compress, so the output outgrows 8192 bytes with compress set as well.
    m_sources.Write("in/source", NoiseBytes(20000));
    const std::string in = m_sources.Path("in");
    const char* names[] = {"source"};
    ListMgr<KIVustring> list;
    list.Add(KIVustring("source"));
    m_disk.Empty();
    WriteWholeFile(m_disk.Path("package"), "an older package");
    WriteWholeFile(m_disk.Path("archive"), "an older archive");
    ASSERT_TRUE(m_disk.Fill());
    for (const size_t room : {0, 8192}) {
        SCOPED_TRACE(room);
        if (room > 0) m_disk.MakeRoom(room);
        for (const bool compress : {false, true}) {
            EXPECT_FALSE(Comp_PackFiles(Kiv(in), list, On("package"), compress, nullptr));
        }
        EXPECT_EQ(Comp_ZipFiles(in.c_str(), names, 1, m_disk.Path("archive").c_str(), nullptr), 1u);
        // The filler is compared with itself, so only its presence counts; its size changes with
        // the room.
        EXPECT_EQ(ReadTree(m_disk.Path("")), (FileTree{{"filler", ReadWholeFile(m_disk.Path("filler"))},
                                                       {"package", "an older package"},
                                                       {"archive", "an older archive"}}));
    }
}

// Packs two files in both orders, so that the entry which meets the full disk first is once noise
// and once text. The second attempt shows that a failed one changes nothing for the next. The last
// unpack, with room, shows that the package was good.
TEST_F(OnAFullDisk, AnUnpackIntoAFullDestinationAsksForRoom) {
    if (!m_disk.LackingFileSystem().empty()) GTEST_SKIP() << m_disk.LackingFileSystem();
    const FileTree files = {{"noise", NoiseBytes(20000)}, {"text", std::string(30000, 't')}};
    WriteTree(m_sources.Path("in"), files);
    const std::string from = WithBackslashes(m_sources.Path("in\\")), package = m_sources.Path("map.xpds");
    // The first entry stored as it is, or compressed.
    for (std::vector<const char*> names : {std::vector{"noise", "text"}, std::vector{"text", "noise"}}) {
        SCOPED_TRACE(names[0]);
        ASSERT_TRUE(PDSHandler_Pack(from.c_str(), names.data(), 2, package.c_str(), from.c_str(), nullptr));
        ASSERT_TRUE(m_disk.Fill());
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(PDSHandler_Unpack(package.c_str(), m_disk.Path("out").c_str(), false, nullptr),
                      kPDSNoSpace);
            EXPECT_EQ(ReadTree(m_disk.Path("out")), FileTree());
        }
        m_disk.Empty();
        EXPECT_EQ(PDSHandler_Unpack(package.c_str(), m_disk.Path("out").c_str(), false, nullptr), kPDSDone);
        EXPECT_EQ(ReadTree(m_disk.Path("out")), files);
        std::filesystem::remove_all(NativePath(m_disk.Path("out")));
    }
}

// The current folder and LRGlobalSaveDir belong to the whole process, so the test keeps their old
// values and puts them back for the tests that follow. While the folder is changed, new/out
// resolves to a place on the full disk.
TEST_F(OnAFullDisk, AnUnpackIntoARelativeDestinationAsksForRoomAsWell) {
    if (!m_disk.LackingFileSystem().empty()) GTEST_SKIP() << m_disk.LackingFileSystem();
    const std::string package = PackOneMap(NoiseBytes(20000));
    ASSERT_FALSE(HasFailure());
    const KIVustring save = Config_GetDirPathU("LRGlobalSaveDir", false);
    Config_SetDirPath("LRGlobalSaveDir", Kiv(m_sources.Path("save")));
    ASSERT_TRUE(m_disk.Fill());

    // The destination lies on the full disk, and none of its folders exists yet.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(NativePath(m_disk.Path("")));
    // Only EXPECT is used until the folder is changed back, since a failed ASSERT would return
    // from the test and leave it changed.
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(PDSHandler_Unpack(package.c_str(), "new/out", false, nullptr), kPDSNoSpace);
        EXPECT_FALSE(PathExists(m_disk.Path("new")));
    }
    std::filesystem::current_path(here);
    Config_SetDirPath("LRGlobalSaveDir", save);
}

// Hands a logger 20 lines before, 1980 during and 50 after the disk is full. Lines may be missing
// from the middle and are not counted; what must hold is that the header and each line kept are
// whole, and that the very last line is there.
TEST_F(OnAFullDisk, ALogFileBeginsWithItsHeaderAndHoldsOnlyWholeLines) {
    if (!m_disk.LackingFileSystem().empty()) GTEST_SKIP() << m_disk.LackingFileSystem();
    const auto hand = [](FileLogger& logger, const std::string& message) {
        LogDataHolder holder(eLogEventMessage, message.c_str(), 0, 2, eLogLevelInfo, "", 1);
        logger.LogHandler(&holder.Record());
    };
    m_disk.Empty();
    {
        // The logger writes beside the program, and the small file system is mounted there.
        FileLogger logger("small-disk/full", 0, kLogSubscribeToAll, eLogLevelAll);
        for (int line = 0; line < 20; ++line) hand(logger, "before line " + std::to_string(line));
        ASSERT_TRUE(m_disk.Fill());
        // The tail grows from 0 to 96 letters and starts over, so lines end at shifting places and
        // one of them is likely to straddle the point where room runs out.
        for (int line = 0; line < 1980; ++line)
            hand(logger, "during-full line " + std::to_string(line) + ' ' + std::string(line % 97, 'z'));
        m_disk.Empty();
        for (int line = 0; line < 50; ++line) hand(logger, "after line " + std::to_string(line));
    }
    KIVustring device;
    GetSysAttr()->DumpAllSysAttrStrings(device);
    std::string label = GetBuildInfo();
    // The log ends its lines with CR LF, so the label's first line break is widened to match;
    // insert throws if the label has none.
    label.insert(label.find('\n'), "\r");
    const std::string rule(80, '+');
    const std::string header = device.c_str() + ("\r\n" + rule + "\r\n" + label + "\r\n" + rule + "\r\n\r\n");

    const std::string text = ReadWholeFile(m_disk.Path("full.log"));
    ASSERT_TRUE(text.starts_with(header));
    std::vector<std::string> lines;
    // Each turn takes the text up to the next CR LF and steps over those two characters. A torn
    // last line has no CR LF, so find fails and the test stops there.
    for (size_t at = header.size(), end; at < text.size(); at = end + 2) {
        end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << text.substr(at);
        lines.push_back(text.substr(at, end - at));
    }
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.starts_with("00/00/0000 00:00:00.000") && line.ends_with("\" (@ :1)")) << line;
    }
    EXPECT_NE(lines.back().find("\"after line 49\""), std::string::npos);
}

}  // namespace
}  // namespace kiv::test
