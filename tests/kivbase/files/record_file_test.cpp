/*
 * Saves a record as lines of the form name=value and parses such lines back, in 8-bit text and in
 * UTF-16. A table drives both directions: its rows tie a line's name to a field's offset, size and
 * kind, between a begin row and an end row. The tests save through a memory handle, compare the
 * exact text, and then parse it into a record filled with a marker byte, so that fields left alone
 * can be told from fields written. The single-line and buffer functions are run on the same two
 * tables.
 */
#include "kivbase/files/record_file.h"

#include <cstring>

#include "fixture.h"
#include "kivbase/files/memory_handle.h"

namespace kiv::test {
namespace {

using namespace std::string_literals;

// The guard bytes directly follow the one-byte number, so a store wider than the field would show
// in them.
struct Record {
    char name[8];
    int32_t count;
    KivWChar wide[4];
    uint8_t small;
    uint8_t guard[3];
    uint64_t large;
};

// The columns are the line's name, the field's offset and size in bytes, the length of the name,
// and the kind. The length must match the name: 3 for "Rec", 5 for "Count".
constexpr FileParseCode kTable[] = {
    {"Rec", 0, 0, 3, kParseBegin},
    {"Name", offsetof(Record, name), 8, 4, kParseText},
    {"Count", offsetof(Record, count), 4, 5, kParseNumber},
    {"Wide", offsetof(Record, wide), 8, 4, kParseWideText},
    {"Small", offsetof(Record, small), 1, 5, kParseNumber},
    {"Large", offsetof(Record, large), 8, 5, kParseNumber},
    {"End", 0, 0, 3, kParseEnd},
};

// The Note row has no field of its own. Saving writes the caller's text there, as it does on the
// begin row.
constexpr FileParseCodeW kWideTable[] = {
    {KIV_W("Rec"), 0, 0, 3, kParseBegin},
    {KIV_W("Name"), offsetof(Record, name), 8, 4, kParseText},
    {KIV_W("Note"), 0, 0, 4, kParseNote},
    {KIV_W("Wide"), offsetof(Record, wide), 8, 4, kParseWideText},
    {KIV_W("Count"), offsetof(Record, count), 4, 5, kParseNumber},
    {KIV_W("End"), 0, 0, 3, kParseEnd},
};

/// Both texts fill their fields. It is constant, so a write into it would fault.
constexpr Record kRecord = {
    {'a', '\r', '\n', '\xC3', '\xA9', '\n', 'y', 'z'}, -1, {0x20AC, '\r', '\n', 'w'}, 255, {}, 0x500000007};

Record Dirty() {
    Record record;
    std::memset(&record, '#', sizeof record);
    return record;
}

// Expects the save to report 1 and returns a copy of the bytes, because the handle ends with this
// function.
template <class Save>
std::string Saved(Save save) {
    CKivFileHandleMemory file(kAccessWrite);
    file.Open();
    EXPECT_EQ(save(&file), 1);
    return {file.ByteArray().begin(), file.ByteArray().end()};
}

std::string Bytes(const WideString& text) {
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(KivWChar)};
}

TEST(RecordFile, EightBitRecordsComeBack) {
    const std::string text = Saved([](auto* file) { return FPC_SaveFile(kTable, file, &kRecord, "1"); });
    EXPECT_EQ(text, "Rec=1\r\nName=a||é\nyz\r\nCount=-1\r\n\r\nSmall=255\r\nLarge=7\r\nEnd\r\n");

    Record record = Dirty();
    EXPECT_EQ(FPC_ParseFile(kTable, InMemory(text).get(), &record), 1);
    // A CR LF pair is written as two bars and comes back, but the lone LF goes out as it is and
    // cuts the value after é. The remaining three bytes are zeroed, not left as '#'.
    EXPECT_EQ(std::string(record.name, 8), "a\r\né\0\0\0"s) << "a lone LF ends the line";
    EXPECT_EQ(record.count, -1);
    EXPECT_EQ(record.small, 255);
    EXPECT_EQ(record.guard[0], '#');
    // Just the low 32 bits of 0x500000007 were written. Reading fills all eight bytes, or the
    // marker would remain in the upper half.
    EXPECT_EQ(record.large, 7u);
    // The 8-bit functions do not carry wide text: saving puts a blank line in its place and
    // parsing leaves the field alone.
    EXPECT_EQ(record.wide[0], Dirty().wide[0]);
}

TEST(RecordFile, Utf16RecordsComeBack) {
    const std::string bytes =
        Saved([](auto* file) { return FPC_SaveFileW(kWideTable, file, &kRecord, KIV_W("v")); });
    EXPECT_EQ(bytes, Bytes(KIV_W("Rec=v\r\nName=a||é\nyz\r\nNote=v\r\nWide=€||w\r\nCount=-1\r\nEnd\r\n")));

    Record record = Dirty();
    EXPECT_EQ(FPC_ParseFileW(kWideTable, InMemory(bytes).get(), &record), 1);
    EXPECT_EQ(std::string(record.name, 8), "a\r\né\0\0\0"s);
    EXPECT_EQ(WideString(record.wide, 4), WideString(kRecord.wide, 4));
    EXPECT_EQ(record.count, -1);

    // In UTF-8 é needs bytes eight and nine of an eight-byte field, so it is dropped whole and the
    // last byte is zero. The wide field may fill all four units without a terminator.
    const std::string overlong = Bytes(KIV_W("Rec\nName=1234567é\nWide=abcdef\nEnd"));
    EXPECT_EQ(FPC_ParseFileW(kWideTable, InMemory(overlong).get(), &record), 1);
    EXPECT_STREQ(record.name, "1234567");
    EXPECT_EQ(WideString(record.wide, 4), KIV_W("abcd"));
    EXPECT_EQ(record.small, '#');
}

TEST(RecordFile, OneBeginLineMustComeFirstAndAnEndLineLast) {
    // In the passing case the lower-case "rec" is no second begin line, and the Rec after End is
    // not counted. A number ahead of Rec fails, although Wide=x is let through there.
    const std::pair<const char*, int> cases[] = {{"junk\n=x\nWide=x\nRec\nrec=2\nEnd=x\nRec", 1},
                                                 {"Count=1\nRec\nEnd", 0},
                                                 {"Rec\nRec\nEnd", 0},
                                                 {"Rec\nCount=1\n", 0},
                                                 {"End", 0}};
    Record record{};
    for (const auto& [text, result] : cases)
        EXPECT_EQ(FPC_ParseFile(kTable, InMemory(text).get(), &record), result) << text;
    EXPECT_EQ(FPC_ParseFile(kTable, nullptr, &record), 0);
    EXPECT_EQ(FPC_ParseFile(kTable, InMemory("Rec\nEnd").get(), nullptr), 0);
}

TEST(RecordFile, SingleLinesDecodeAndEncode) {
    // Bars pair up from the left, so three of them give a line break and one bar, and a break at
    // the very end is dropped. The begin row keeps its bars as they are. The presets "?" and 9
    // show which outputs a row leaves alone, and a number too large stops at INT32_MAX.
    const struct {
        const char *line, *value;
        int entry;
        int32_t number;
    } cases[] = {{"Name=a|||b=c||\r\n", "a\r\n|b=c", 1, 9},
                 {"Name", "", 1, 9},
                 {"Rec=a||b", "a||b", 0, 9},
                 {"Count= -12x", " -12x", 2, -12},
                 {"Count=x", "x", 2, 0},
                 {"End=x", "?", 6, 9},
                 {"Count=99999999999", "99999999999", 2, INT32_MAX}};
    for (const auto& c : cases) {
        char value[32] = "?";
        KivULong number = 9;
        EXPECT_EQ(FPC_DecodeStr(kTable, c.line, value, &number), kTable + c.entry);
        EXPECT_STREQ(value, c.value);
        EXPECT_EQ(static_cast<int32_t>(number), c.number);
    }
    EXPECT_EQ(FPC_Find(kTable, "End"), kTable + 6);
    EXPECT_FALSE(FPC_Find(kTable, "Nam") || FPC_Find(kTable, nullptr) || FPC_FindW(kWideTable, KIV_W("")));

    char line[8];
    EXPECT_EQ(FPC_EncodeStr(kTable, &kRecord, nullptr, line), 4);
    EXPECT_STREQ(line, "Rec=");
    KivWChar cut[4];
    // The capacity counts the terminator, so four units hold "Nam" and the result is 3. The 8-bit
    // form above takes no capacity, and its caller must provide the room.
    EXPECT_EQ(FPC_EncodeStrW(kWideTable + 1, &kRecord, nullptr, cut, 4), 3);
    EXPECT_EQ(WideString(cut), KIV_W("Nam"));
    EXPECT_EQ(FPC_DecodeStrW(kWideTable, KIV_W("Wide=abcdef"), cut, 4, nullptr), kWideTable + 3);
    EXPECT_EQ(WideString(cut), KIV_W("abc"));
}

TEST(RecordFile, ABufferTakesTheLinesThatFit) {
    // A line that does not fit is skipped, and shorter ones after it still go in. With 17
    // characters that leaves Rec, the blank line of the Wide row, End and a closing blank line, 16
    // in all. At 2 and 9 the length equals the capacity, so there is no room for a terminator.
    const std::pair<int, const char*> cases[] = {
        {1, ""}, {2, "\r\n"}, {8, "Rec=1\r\n"}, {9, "Rec=1\r\n\r\n"}, {17, "Rec=1\r\n\r\nEnd\r\n\r\n"}};
    for (const auto& [capacity, text] : cases) {
        std::string buffer(32, '#');
        EXPECT_EQ(buffer.substr(0, FPC_AddToBuffer(kTable, &kRecord, "1", buffer.data(), capacity)), text);
        EXPECT_EQ(buffer.substr(capacity), std::string(32 - capacity, '#'));
    }
    KivWChar wide[10];
    EXPECT_EQ(FPC_AddToBufferW(kWideTable, &kRecord, nullptr, wide, 10), 8);
    EXPECT_EQ(WideString(wide), KIV_W("Rec=\r\n\r\n"));
}

TEST(RecordFile, LargeFieldsAreSavedWholeAndReadToTheLineLimit) {
    constexpr FileParseCode kLarge[] = {
        {"B", 0, 0, 1, kParseBegin}, {"T", 0, 3000, 1, kParseText}, {"E", 0, 0, 1, kParseEnd}};
    std::string field = Pattern(3000);
    const std::string text = Saved([&](auto* file) { return FPC_SaveFile(kLarge, file, field.data(), ""); });
    EXPECT_EQ(text, "B=\r\nT=" + field + "\r\nE\r\n");
    EXPECT_EQ(FPC_ParseFile(kLarge, InMemory(text).get(), field.data()), 1);
    // Reading takes 511 characters of a line. "T=" uses two of them, which leaves 509 for the
    // field, and the rest is zeroed.
    EXPECT_EQ(field, Pattern(509) + std::string(2491, '\0'));
}

TEST(RecordFile, SavingReportsAShortWrite) {
    char room[10] = {};
    // Ten bytes cannot hold the whole text, so the save reports 0.
    EXPECT_EQ(
        FPC_SaveFile(kTable, OpenFile(FileOpenMemory(room, sizeof room, kAccessWrite)).get(), &kRecord, ""),
        0);
    EXPECT_EQ(FPC_SaveFileW(kWideTable, nullptr, &kRecord, nullptr), 0);
}

}  // namespace
}  // namespace kiv::test
