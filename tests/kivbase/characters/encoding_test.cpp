/*
 * Checks conversions between UTF-8, UTF-16, Latin-1 and the ISO 8859 code pages. The range
 * converters report where and why they stopped; the KIVConvert functions take whole buffers, fall
 * back to Latin-1 for malformed UTF-8 and return whether the conversion succeeded. Many cases give
 * a buffer exactly as large as needed or one unit less, to show that no character is split and
 * when a terminator is written. Buffers prefilled with '#' reveal which cells were left alone.
 */
#include "kivbase/text/encoding.h"

#include <gtest/gtest.h>

#include "exact_text.h"
#include "kivbase/text/iso8859.h"
#include "kivbase/text/utf_converter.h"
#include "support/text.h"

namespace kiv::test {
namespace {

using namespace std::string_literals;
using enum ConversionResult;
using Fingerprint = std::pair<int, uint32_t>;

TEST(CoreConverters, RoundTripEveryScalarValue) {
    WideString wide;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // 0xD7C0 is 0xD800 less the 0x40 that the offset 0x10000 adds after the shift: 0x1F600
        // becomes 0xD83D, 0xDE00.
        if (c > 0xFFFF) wide += {KivWChar(0xD7C0 + (c >> 10)), KivWChar(0xDC00 + (c & 0x3FF))};
        if (c < 0xD800 || (c > 0xDFFF && c <= 0xFFFF)) wide += KivWChar(c);
    }
    // Characters of one to four bytes, by their number; the three-byte range has 0xF000 because
    // the 0x800 surrogates are left out. The count below adds one for a terminator, for which
    // narrow has no room.
    constexpr int kBytes = 0x80 + 2 * 0x780 + 3 * 0xF000 + 4 * 0x100000;
    EXPECT_EQ(GetNumBytesNeededForUTF8(wide.c_str(), wide.size()), kBytes + 1);

    std::string narrow(kBytes, '?');
    ASSERT_TRUE(KIVConvertUTF16toUTF8(wide.data(), wide.size(), narrow.data(), narrow.size()));
    // Neighbours on both sides of a change in length or of the surrogate gap must end up next to
    // each other.
    for (const char* border :
         {"\x7F\u0080", "\u07FF\u0800", "\uD7FF\uE000", "\uFFFF\U00010000", "\U0010FFFF"}) {
        EXPECT_NE(narrow.find(border), std::string::npos) << border;
    }
    WideString back(wide.size(), '?');
    ASSERT_TRUE(KIVConvertUTF8toUTF16(narrow.data(), narrow.size(), back.data(), back.size()));
    EXPECT_TRUE(back == wide);
}

// On a stop, both pointers rest at the first character not converted, so a caller can resume
// there. Overlong forms, surrogates and values above 0x10FFFF are illegal. A sequence that the
// source ends too early counts as cut, even for the six-byte lead 0xFC. The last case reads 1 + 1
// + 4 bytes and writes 1 + 1 + 2 units.
TEST(CoreConverters, Utf8StopsOnTheCharacterItCannotTake) {
    const struct {
        std::string source;
        size_t room;
        ConversionResult result;
        int read;
        int written;
    } cases[] = {
        {"a\xC0\x80", 9, Illegal, 1, 1},        {"é\xE0\x9F\xBF", 9, Illegal, 2, 1},
        {"\xED\xA0\x80", 9, Illegal, 0, 0},     {"\xF4\x90\x80\x80", 9, Illegal, 0, 0},
        {"\xF0\x8F\xBF\xBF", 9, Illegal, 0, 0}, {"1234567\x80", 9, Illegal, 7, 7},
        {"\xE2\x82z", 9, Illegal, 0, 0},        {"\xF8\x88\x80\x80\x80", 9, Illegal, 0, 0},
        {"a\xE2\x82", 9, SourceCut, 1, 1},      {"\xFC\x84\x80\x80\x80", 9, SourceCut, 0, 0},
        {"a\U0001F600", 2, TargetFull, 1, 1},   {"0123456789", 7, TargetFull, 7, 7},
        {"a\0\U0001F600"s, 4, Done, 6, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.source));
        const auto source = Unterminated(c.source);
        std::vector<KivWChar> target(c.room);
        const char* from = source.data();
        KivWChar* to = target.data();
        EXPECT_EQ(ConvertUTF8RangeToUTF16(&from, from + source.size(), &to, to + c.room), c.result);
        EXPECT_EQ(from - source.data(), c.read);
        EXPECT_EQ(to - target.data(), c.written);
    }
}

// A high surrogate at the very end is a cut, since its partner may still come; followed by another
// character it is illegal, as is a low surrogate alone.
TEST(CoreConverters, Utf16StopsOnTheCharacterItCannotTake) {
    const struct {
        std::vector<KivWChar> source;
        size_t room;
        ConversionResult result;
        int read;
        std::string written;
    } cases[] = {
        {{0xD83D, 0xDE00}, 4, Done, 2, "\U0001F600"}, {{'a', 0xDE00, 'b'}, 9, Illegal, 1, "a"},
        {{0xD83D, 'a'}, 9, Illegal, 0, ""},           {{'a', 0xD83D}, 9, SourceCut, 1, "a"},
        {{0x20AC, 'a'}, 3, TargetFull, 1, "€"},       {{'a', 'b', 'c', 0x0141}, 4, TargetFull, 3, "abc"},
    };
    for (const auto& c : cases) {
        std::vector<char> target(c.room);
        const KivWChar* from = c.source.data();
        char* to = target.data();
        EXPECT_EQ(ConvertUTF16RangeToUTF8(&from, from + c.source.size(), &to, to + c.room), c.result);
        EXPECT_EQ(from - c.source.data(), c.read);
        EXPECT_EQ(std::string(target.data(), to), c.written);
    }
}

// The length of the expected text is also the room given. Four units hold "café" without a
// terminator and still count as complete. A surrogate pair that does not fit is dropped whole, and
// a null in the source ends the text.
TEST(Encoding, ToUtf16ReadsMalformedTextAsLatin1AndReportsACut) {
    const struct {
        std::string source;
        WideString out;  // the whole buffer, which starts as '#'
        bool complete;
    } cases[] = {
        {"café", KIV_W("café\0#"s), true},    {"caf\xE9", KIV_W("café\0#"s), true},
        {"café", KIV_W("café"), true},        {"éééé", KIV_W("ééé"), false},
        {"\xE9tage", KIV_W("éta"), false},    {"a\U0001F600", KIV_W("a\0"s), false},
        {"\xE9\0zz"s, KIV_W("é\0##"s), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.source));
        WideString out(c.out.size(), '#');
        EXPECT_EQ(
            KIVConvertUTF8toUTF16(Unterminated(c.source).data(), c.source.size(), out.data(), out.size()),
            c.complete);
        EXPECT_TRUE(out == c.out);
    }
    EXPECT_FALSE(KIVConvertUTF8toUTF16("a", 1, nullptr, 1));
}

// Whether a text is UTF-8 is decided by all of its bytes, also those that lie beyond the room given.
TEST(Encoding, ToUtf16ReadsMalformedTextAsLatin1AtEveryOutputSize) {
    // In the first text the bytes before the null are valid UTF-8, and it is the 0xF0 behind it
    // that makes the whole text Latin-1.
    for (const std::string& source : {"\xC3\x80\0\xF0"s,
                                      "\xE2\x80\xA9"
                                      "a\xF0\x9F"
                                      "a\xAC"s}) {
        const std::string_view text = source.c_str();
        WideString latin1;
        // Without the step through uint8_t, a signed char would extend its sign and 0xC3 would
        // become 0xFFC3.
        for (const char byte : text) latin1 += static_cast<KivWChar>(static_cast<uint8_t>(byte));
        for (size_t size = 1; size <= source.size() + 1; ++size) {
            SCOPED_TRACE(testing::PrintToString(source) + " into " + std::to_string(size));
            WideString out(size, '#');
            KIVConvertUTF8toUTF16(Unterminated(source).data(), source.size(), out.data(), out.size());
            const size_t shown = std::min(size, latin1.size());
            EXPECT_TRUE(out.substr(0, shown) == latin1.substr(0, shown));
        }
    }
}

TEST(Encoding, ToUtf8TerminatesOnlyWhenThereIsRoom) {
    std::string out = "###";
    // Both bytes of é fill the room, so this succeeds without a terminator. With room for one
    // byte, é is dropped and just the terminator is written.
    EXPECT_TRUE(KIVConvertUTF16toUTF8(KIV_W("é"), 1, out.data(), 2));
    EXPECT_EQ(out, "é#");
    EXPECT_FALSE(KIVConvertUTF16toUTF8(KIV_W("é"), 1, out.data(), 1));
    EXPECT_STREQ(out.c_str(), "");
    EXPECT_FALSE(KIVConvertUTF16toUTF8(KIV_W(""), 0, out.data(), 0));

    const KivWChar broken[] = {0xE9, 0xDC00, 'a', 0};
    // The count ends at the lone surrogate with the 2 bytes of é and adds no terminator, whereas
    // "aé" gives 1 + 2 + 1 = 4.
    EXPECT_EQ(GetNumBytesNeededForUTF8(broken, -1), 2);
    EXPECT_EQ(GetNumBytesNeededForUTF8(KIV_W("aé"), -1), 4);
    EXPECT_EQ(GetNumBytesNeededForUTF8(nullptr, 3), 0);
}

// Whatever their names say, both functions turn Latin-1 into UTF-8 and leave valid UTF-8 as it is.
TEST(Encoding, BothLatin1FunctionsMakeUtf8OfAtMostNBytes) {
    for (const auto convert : {KIVConvertLatin1toUTF8, KIVConvertUTF8toLatin1}) {
        for (const std::string source : {"caf\xE9", "café"}) {
            char out[8];
            EXPECT_TRUE(convert(Unterminated(source).data(), source.size(), out, sizeof out));
            EXPECT_STREQ(out, "café");
        }
        // Source and target are one buffer, and the text grows from 3 to 5 bytes, so unread input
        // must not be overwritten.
        char inPlace[8] = "\xE9t\xE9s";
        EXPECT_TRUE(convert(inPlace, 3, inPlace, sizeof inPlace));
        EXPECT_STREQ(inPlace, "été");
        EXPECT_FALSE(convert("a", 0x7FFFFFFF, inPlace, sizeof inPlace));
    }
    std::string out = "#####";
    // é needs two bytes and the terminator one more, so with room for 4 or 5 it is dropped whole.
    // The first function reports that as false, the second as true.
    EXPECT_FALSE(KIVConvertLatin1toUTF8("caf\xE9", 4, out.data(), 4));
    EXPECT_EQ(out, "caf\0#"s);
    EXPECT_TRUE(KIVConvertUTF8toLatin1("caf\xE9", 4, out.data(), 5));
    EXPECT_EQ(out, "caf\0\0"s);
}

/// How many upper-half cells of the code pages with tables are assigned, and the FNV-1a hash of each
/// page's number, each byte and what the byte decodes to.
Fingerprint Iso8859Fingerprint() {
    Fingerprint result{0, 2166136261};
    const auto add = [&](uint8_t byte) { result.second = (result.second ^ byte) * 16777619; };
    for (const IsoCodePart part : {1, 2, 5, 6, 7, 9, 13}) {
        for (int byte = 0xA0; byte <= 0xFF; ++byte) {
            const char source = static_cast<char>(byte);
            char out[8];
            EXPECT_TRUE(KIVConvertToISO8859(&source, 1, out, sizeof out, part));
            const std::string text = out;
            // A question mark stands for an unassigned cell. The 7 pages have 96 cells each, 672
            // in all, of which 624 are assigned.
            if (text != "?") ++result.first;
            // With page and byte in the hash, a character that moves to another cell changes the
            // result.
            add(part);
            add(byte);
            for (const char unit : text) add(unit);
        }
    }
    return result;
}

// Checked once, cell by cell, against the published tables (part 7 in its 2003 edition).
TEST(Iso8859, DecodesEachCodePageByItsOwnTable) {
    EXPECT_EQ(Iso8859Fingerprint(), Fingerprint(624, 0xE852A91CU));

    // Part 3 has no table here, so its upper half gives question marks. In the last case the null
    // byte is skipped and the B behind it is kept.
    const struct {
        IsoCodePart part;
        std::string source;
        const char* text;
    } cases[] = {
        {2, "\xA1\xB1", "Ąą"},
        {3, "a\xE9", "a?"},
        {1, "A\x85\0B"s,
         "A\xC2\x85"
         "B"},
    };
    for (const auto& c : cases) {
        char out[16];
        EXPECT_TRUE(KIVConvertToISO8859(c.source.data(), c.source.size(), out, sizeof out, c.part));
        EXPECT_STREQ(out, c.text) << c.part;
    }
}

TEST(Iso8859, KeepsWholeCharactersWithinItsLimits) {
    const std::string source = "a" + std::string(200, '\xE9');
    char out[400];
    EXPECT_TRUE(KIVConvertToISO8859(source.data(), source.size(), out, sizeof out, 1));
    // The output is limited even in a larger buffer: 1 + 126 * 2 = 253, and another é would make
    // 255. With room for 5, a second é would leave no byte for the terminator.
    EXPECT_EQ(std::string(out).size(), 253U);
    EXPECT_TRUE(KIVConvertToISO8859(source.data(), source.size(), out, 5, 1));
    EXPECT_STREQ(out, "aé");
    EXPECT_FALSE(KIVConvertToISO8859(source.data(), 0, out, 5, 1));
}

// The low nibble comes first: 4 and 0xA mean byte 0xA4, the euro sign in part 7. The result is -1
// for a byte below 0xA0 or a value that is no nibble, 1 for too little room and 0 for success. The
// three bytes are written without a terminator, so the last '#' remains.
TEST(Iso8859, DecodesOneByteGivenAsNibbles) {
    char out[] = "####";
    EXPECT_EQ(CSpecialCharMgr_GetDecodedSpacialChar(0xF, 0x9, out, 4, 1), -1);
    EXPECT_EQ(CSpecialCharMgr_GetDecodedSpacialChar(16, 0xA, out, 4, 1), -1);
    EXPECT_EQ(CSpecialCharMgr_GetDecodedSpacialChar(0, 26, out, 4, 1), -1);
    EXPECT_EQ(CSpecialCharMgr_GetDecodedSpacialChar(4, 0xA, out, 2, 7), 1);
    EXPECT_EQ(CSpecialCharMgr_GetDecodedSpacialChar(5, 0xA, out, 0, 6), 1);
    EXPECT_STREQ(out, "####");
    EXPECT_EQ(CSpecialCharMgr_GetDecodedSpacialChar(4, 0xA, out, 3, 7), 0);
    EXPECT_STREQ(out, "€#");
}

}  // namespace
}  // namespace kiv::test
