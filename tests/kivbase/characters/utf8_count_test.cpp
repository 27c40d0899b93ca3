/*
 * Checks the counting of characters, the measuring of bytes and the search for where a character
 * starts, all on UTF-8 that may be malformed. Counting falls back to bytes when a text is not
 * valid, whereas measuring stops at a stray byte.
 */
#include "kivbase/text/utf8_count.h"

#include <gtest/gtest.h>

#include "exact_text.h"
#include "kivbase/text/ustring.h"

namespace kiv::test {
namespace {

TEST(Utf8Count, CountsCharactersOrTheBytesOfMalformedText) {
    // A limit that cuts a character is no error: 2 bytes of aé count as 1. A broken character
    // inside the text is, so a, 0xC3 and z count as 3 bytes.
    const struct {
        const char* text;
        uint32_t maxBytes;
        int count;
        bool valid;
    } cases[] = {
        {"aé€\U0001F600", 99, 4, true}, {"aé", 2, 1, true},       {"a\xC3z", 10, 3, false},
        {"é\x80zzzz", 4, 4, false},     {"éé\xE9", 99, 5, false}, {"\xC0\x80", 9, 1, true},
        {nullptr, 9, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(StrCharCount(c.text, c.maxBytes), c.count);
        EXPECT_EQ(IsValidUTF8String(c.text, c.maxBytes, false), c.valid);
    }
    EXPECT_EQ(StrCharCount(KIVustring("aé")), 2);
    EXPECT_EQ(StrCharCount(KIVustring("caf\xE9")), 4);
    EXPECT_EQ(StrByteCount(KIVustring("aé")), 3);
    EXPECT_FALSE(IsValidUTF8String("a\t", 10, false));
    EXPECT_TRUE(IsValidUTF8String("a\t", 10, true));
    EXPECT_TRUE(IsValidUTF8String("\x7F", 10, false));
}

TEST(Utf8Count, MeasuresCharactersWithoutPassingTheEnd) {
    // The characters take 1 + 2 + 3 = 6 bytes.
    EXPECT_EQ(StrBytesForChars("aé€z", 3), 6);
    EXPECT_EQ(StrBytesForChars("a\xE9", 5), 2);
    EXPECT_EQ(StrBytesForChars("a\x80z", 3), 1);
    EXPECT_EQ(StrBytesForChars("a", -1), 0);
    // When the characters asked for reach the end of the text, the byte length passed in comes
    // back, though the text itself has 4 bytes.
    EXPECT_EQ(StrBytesForBytesChars("aéz", 40, 3), 40);
    EXPECT_EQ(StrBytesForBytesChars("aéz", 40, 2), 3);
    // 0xE9 announces three bytes but two are left, so the result must stop at 4.
    EXPECT_EQ(StrBytesForBytesChars(Unterminated("\xC3z\xE9z").data(), 4, 3), 4);
}

TEST(Utf8Count, FindsWhereCharactersStart) {
    const char* text = "\x80z€";
    EXPECT_EQ(StrPrevChar(text, 5), text + 2);
    EXPECT_EQ(StrPrevChar(text, 2), text + 1);
    // The one byte before this position is a continuation byte without a start, so there is no
    // previous character.
    EXPECT_EQ(StrPrevChar(text, 1), nullptr);
    EXPECT_EQ(CharByteCount(text), 0);
    EXPECT_EQ(CharByteCount(text + 2), 3);
    EXPECT_EQ(CharByteCount('\xF7'), 4);
    EXPECT_EQ(CharByteCount('\xF8'), 0);
}

}  // namespace
}  // namespace kiv::test
