// Reading lines, byte-order marks and conversion to UTF-16.
#include "fixture.h"
#include "kivbase/files/text_files.h"

namespace kiv::test {
namespace {

using namespace std::string_literals;

/// Each byte as the unit of the same value, except that the line end 0xFF becomes 0xFFFF.
std::string Widened(std::string_view text) {
    std::string bytes;
    // The low byte comes first, as in little-endian UTF-16. The braces keep zero bytes, which a C
    // string would end at.
    for (const char byte : text) bytes += {byte, byte == '\xFF' ? byte : '\0'};
    return bytes;
}

class Lines : public InScratch {
protected:
    template <class Unit>
    Names AllLines(std::string_view bytes, uint32_t readAhead, uint32_t size) {
        // The read-ahead size is set without a buffer flag, so the lines come from a plain handle.
        CKivFileOptions options{.m_readBufferSize = readAhead};
        const OpenFile file(FileOpenBuffered(Make("f", bytes), kAccessRead, kBinaryRaw, 0, &options));
        Names lines;
        // The size counts units and includes the terminator. The text is taken up to that
        // terminator, and its units are narrowed to bytes again, so both widths can share one list
        // of expected lines.
        std::vector<Unit> line(size);
        // A file has at most one line more than it has line ends: a reader that stops moving on fails here.
        while (lines.size() <= bytes.size() && file->ReadLine(line.data(), size))
            lines.emplace_back(line.begin(), std::ranges::find(line, 0));
        return lines;
    }
};

TEST_F(Lines, FollowTheSameRulesInBothWidths) {
    const struct {
        std::string text;
        uint32_t readAhead;
        uint32_t size;
        Names lines;
    } cases[] = {
        {"", 0, 9, {}},
        {"abc\r\n\r\n\nd\re\nab\r", 0, 9, {"abc", "", "", "d\re", "ab\r"}},
        {"a\xFFz\nx\xFFy", 0, 9, {"a\xFFz", "x", "y"}},
        {"abcdef\nxyz\r\nq", 0, 4, {"abc", "xyz", "q"}},  // the end is in sight: the rest is skipped
        {"abcdefgh", 0, 4, {"abc", "def", "gh"}},
        {"abcdefghijklm\nz", 8, 4, {"abc", "def", "ghi", "z"}},  // pieces, until the end comes in sight
        {"abc\r\nz", 4, 9, {"abc", "z"}},                        // CR and LF in different fills
        {"abcdefgh", 4, 99, {"abcdefgh"}},                       // the file ends with a fill
        {"abcdef\nz", 4, 6, {"abcde", "z"}},
        {Pattern(10000) + "\r\nz", 0, 20000, {Pattern(10000), "z"}},
        // Room for the terminator alone: each line comes empty, however it ends.
        {"x", 0, 1, {""}},
        {"abc\nde", 0, 1, {"", ""}},
        {"abcdefghij", 4, 1, {""}},
        {Pattern(4096), 0, 1, {""}},
        {Pattern(5000) + "\nz", 0, 1, {"", ""}},
    };
    // Two cases need a closer look. The byte 0xFF stays in the first line, where an LF follows,
    // but ends the line of x, where none does. With 8 units read ahead, abcdefghijklm comes as
    // abc, def and ghi; then its LF is in sight and the rest is skipped.
    for (const auto& c : cases) {
        EXPECT_EQ(AllLines<char>(c.text, c.readAhead, c.size), c.lines);
        EXPECT_EQ(AllLines<KivWChar>(Widened(c.text), c.readAhead, c.size), c.lines);
    }
}

TEST_F(Lines, NothingIsReadWithoutABufferOrFromAWriteBuffer) {
    // The preset text shows that refused calls don't touch the array.
    char line[8] = "kept";
    const OpenFile file = InMemory("a\nb\n");
    EXPECT_FALSE(FileReadNextLine(file.get(), nullptr, 8));
    EXPECT_FALSE(FileReadNextLine(file.get(), line, 0));
    EXPECT_FALSE(FileReadNextLine(OpenFile(FileOpenUTF8(At("f"))).get(), line, 8));
    EXPECT_STREQ(line, "kept");
    EXPECT_STREQ(FileReadNextLine(file.get(), line, 8), "a");
    FileSeek(file.get(), 0, kSeekStart);
    // The line reader may hold bytes read ahead, so they are dropped after the seek and the next
    // line comes from the new place.
    FileResetReadLineBuffer(file.get());
    EXPECT_STREQ(FileReadNextLine(file.get(), line, 8), "a");
}

TEST_F(Lines, MarksAreRecognisedAndSkipped) {
    const struct {
        std::string bytes;
        eFileType type;
        int32_t position;
    } cases[] = {{"\xFF\xFEx", kFileTypeUTF16, 2},
                 {"\xEF\xBB\xBFx", kFileTypeUTF8, 3},
                 {"\xEF\xBB", kFileTypePlain, 0},
                 {"\xFE\xFFxy", kFileTypePlain, 0}};
    for (const auto& c : cases) {
        const OpenFile file = InMemory(c.bytes);
        // Starting from the end shows that StripFileStart goes back to the beginning by itself. It
        // stops behind a complete mark, or at 0 when the mark is cut short or in the other byte
        // order.
        file->Seek(0, kSeekEnd);
        EXPECT_EQ(StripFileStart(file.get()), c.type);
        EXPECT_EQ(file->Tell(), c.position);
    }
    EXPECT_EQ(StripFileStart(nullptr), kFileTypeNone);
    // The old text is gone, and the mark is written before the first byte of the caller.
    EXPECT_TRUE(Write(*OpenFile(FileOpenUTF8(Make("f", "old text"))), "x"));
    EXPECT_EQ(m_folder.Read("f"), "\xEF\xBB\xBFx");
}

TEST_F(Lines, Utf16LinesComeAsTerminatedUtf8) {
    const std::string bytes = Widened("x\xE9\r\nwxyz\nxy\xE9\n\n");
    const OpenFile file = InMemory(bytes);
    // Three bytes and a terminator fit. The é takes two bytes, so xé fits exactly, while xyé would
    // need four and loses the whole character, not half of it. False means a shortened line or the
    // end of the file.
    for (const auto& [fits, text] :
         {std::pair{true, "xé"}, {false, "wxy"}, {false, "xy"}, {true, ""}, {false, ""}}) {
        // The filling would show a missing terminator.
        char line[4] = {'?', '?', '?', '?'};
        EXPECT_EQ(ReadStringFromFile(file.get(), kFileTypeUTF16, line, sizeof line), fits);
        EXPECT_STREQ(line, text);
    }
    char line[4];
    EXPECT_TRUE(ReadStringFromFile(InMemory("é\n").get(), kFileTypeUTF8, line, sizeof line));
    EXPECT_STREQ(line, "é");
}

TEST_F(Lines, EightBitFilesConvertToUtf16) {
    const auto convert = [&](const std::string& text, const char* to) {
        Reset({{"in", text}});
        return FileANSI2UniCode(At("in").c_str(), At(to).c_str());
    };
    for (const std::string& text : {"caf\xE9 noir"s, Pattern(32768), Pattern(70000)}) {
        EXPECT_TRUE(convert(text, "out"));
        // The byte 0xE9 becomes the unit 0x00E9, and the file begins with the UTF-16 mark.
        EXPECT_EQ(m_folder.Read("out"), "\xFF\xFE" + Widened(text));
    }
    // Text that is already UTF-8 is refused, and so is text that contains a zero byte.
    EXPECT_FALSE(convert("café", "out"));
    EXPECT_FALSE(convert("x\0y"s, "out"));
    // These are refused as well: a single byte, a file that is already UTF-16, and a target that
    // names the source itself, since Windows ignores case. The folder must then hold the unchanged
    // source and no output.
    for (const auto& [text, to] : {std::pair{"x", "out"}, {"\xFF\xFExy", "out"}, {"text", ".\\IN"}}) {
        EXPECT_FALSE(convert(text, to));
        EXPECT_EQ(Tree(), (FileTree{{"in", text}}));
    }
}

}  // namespace
}  // namespace kiv::test
