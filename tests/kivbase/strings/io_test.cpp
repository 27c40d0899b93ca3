#include "kivbase/files/file_io.h"
#include "kivbase/files/memory_handle.h"
#include "support/text.h"

namespace kiv::test {
namespace {

using namespace std::string_literals;

/// An open file in memory.
class MemoryFile : public CKivFileHandleMemory {
public:
    MemoryFile() : CKivFileHandleMemory(kAccessReadWrite) { CKivFileHandleMemory::Open(); }

    explicit MemoryFile(const std::string& bytes)
        : CKivFileHandleMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), true, kAccessReadWrite) {
        CKivFileHandleMemory::Open();
    }

    std::string Bytes() const { return {ByteArray().begin(), ByteArray().end()}; }
};

TEST(StringStoredForm, IsALengthAndTheUnits) {
    const KIVustring longest = Kiv(std::string(kKivMaxStringLength, 'x'));
    MemoryFile file;
    KIVustring("a", 2).append('c').FlattenMe(&file);
    KIVustring().FlattenMe(&file);
    KIVwstring(KIV_W("a€")).FlattenMe(&file);
    EXPECT_EQ(file.Bytes(), "\3\0a\0c"s + "\0\0"s + "\2\0a\0\xAC\x20"s);
    longest.FlattenMe(&file);

    file.Seek(0, kSeekStart);
    KIVustring text("an earlier text");
    const KIVustring sharer = text;
    KIVwstring wide;
    text.UnflattenMe(&file);
    EXPECT_EQ(Std(text), "a\0c"s);
    EXPECT_EQ(sharer, "an earlier text");
    text.UnflattenMe(&file);
    EXPECT_EQ(text, "");
    wide.UnflattenMe(&file);
    EXPECT_EQ(wide, KIV_W("a€"));
    text.UnflattenMe(&file);
    EXPECT_TRUE(text == longest);
}

TEST(StringStoredForm, ADamagedFileGivesOnlyWhatItHolds) {
    const std::pair<std::string, const KivWChar*> cases[] = {
        {"", KIV_W("")},
        {"\3", KIV_W("")},
        {"\x09\0A\0B\0C"s, KIV_W("AB")},
        {"\xF9\xFF"
         "A\0"s,
         KIV_W("earlier")},
    };
    for (const auto& [bytes, expected] : cases) {
        MemoryFile file(bytes);
        KIVwstring text(KIV_W("earlier"));
        text.to_lower();
        text.uString();
        text.UnflattenMe(&file);
        EXPECT_EQ(Std(text), expected);
        EXPECT_EQ(text, expected) << "nothing is left behind the length";
        EXPECT_EQ(text.uString(), KIVustring(expected));
        EXPECT_EQ(text.to_lower(), KIVwstring(expected).to_lower());
    }
}

TEST(StringOutput, IsTrueOnlyForAWholeTextThatIsNotEmpty) {
    MemoryFile file;
    EXPECT_TRUE(KIVustring::printf(&file, "%d é", 1));
    EXPECT_TRUE(KIVwstring::printf(&file, KIV_W("%c"), u'€'));
    EXPECT_TRUE(KIVwstring(KIV_W("ab")).printf(&file));
    EXPECT_FALSE(KIVustring::printf(&file, "%s", ""));
    EXPECT_FALSE(KIVwstring().printf(&file));
    EXPECT_EQ(file.Bytes(),
              "1 é\xAC\x20"
              "a\0b\0"s);

    char room[2];
    const OpenFile full(FileOpenMemory(room, sizeof room, kAccessWrite));
    EXPECT_FALSE(KIVustring("abc").printf(full.get()));

    CKivFileHandleBase* const none = nullptr;
    int stored = -1;
    EXPECT_FALSE(KIVustring::printf(none, "a%n", &stored) || KIVustring("a").printf(none));
    EXPECT_EQ(stored, -1);
    EXPECT_EQ(KIVustring::ReadNextLine(none) + KIVustring::ReadStringFromFile(none, 1), "");
}

TEST(StringInput, ReadsLines) {
    const std::string longest(kKivMaxStringLength, 'x');
    MemoryFile file("a\rbc\r\n\n" + std::string(150, '\r') + "\n" + longest + "beyond\r\nlast");
    for (const std::string& line : {"abc"s, ""s, std::string(50, '\r'), longest, "last"s, ""s}) {
        EXPECT_TRUE(Std(KIVustring::ReadNextLine(&file)) == line) << line.substr(0, 9);
    }

    MemoryFile wide("\x0A\x01\r\0\n\0b\0c"s);
    EXPECT_EQ(KIVwstring::ReadNextLine(&wide), KIV_W("\u010A"));
    EXPECT_EQ(Std(KIVwstring::ReadNextLine(&wide)), KIV_W("b"));
}

TEST(StringInput, ReadsACountOfUnits) {
    MemoryFile file("a\r\n\0b"s + std::string(70000, 'x') + "y\0z"s);
    EXPECT_EQ(KIVustring::ReadStringFromFile(&file, 0) + KIVustring::ReadStringFromFile(&file, -1), "");
    EXPECT_EQ(Std(KIVustring::ReadStringFromFile(&file, 5)), "a\r\n\0b"s);
    EXPECT_EQ(KIVustring::ReadStringFromFile(&file, 70000).length(), kKivMaxStringLength);
    EXPECT_EQ(Std(KIVwstring::ReadStringFromFile(&file, INT32_MAX)), KIV_W("y"));
}

TEST(StringInput, AHandleThatCannotReadGivesNothing) {
    struct WriteOnly : MemoryFile {
        KivULong Read(void*, KivULong, KivLong) override { return UINT32_MAX; }
    } file;
    KIVustring text("earlier");
    text.UnflattenMe(&file);
    EXPECT_EQ(text + KIVustring::ReadNextLine(&file) + KIVustring::ReadStringFromFile(&file, 9), "");
}

}  // namespace
}  // namespace kiv::test
