/*
 * Numbers a text by its first two bytes and orders postal codes. In `CalcIndex` both bytes go
 * through `PlaceOf`: the first picks a block of 70 numbers, the second a place in it.
 * `ZipcodeCompare` goes byte by byte past the blanks or, for UTF-8, through the special-character
 * manager on sanitized copies. Its `whole` flag decides whether a longer first code can still
 * equal the second.
 */
#include "kivbase/text/index_order.h"

#include <algorithm>

#include "kivbase/text/ascii.h"
#include "kivbase/text/bounded_text.h"
#include "kivbase/text/folding.h"
#include "kivbase/text/sanitized_copy.h"
#include "kivbase/text/utf8_count.h"

namespace ascii = kiv::ascii;

namespace {

constexpr uint8_t kFirstLatin1Capital = 0xC0;
constexpr uint8_t kSharpS = 0xDF;
constexpr uint8_t kLastByte = 0xFF;

// Place 0 of a block is for a second byte below '0'. Digits then take 1 to 10, punctuation 11,
// letters 12 to 37, symbols 38 and Latin-1 letters the places from 39.
constexpr int kNumbersPerFirstByte = 70;
constexpr int kIndexOfLastByte = 4491;

/// The groups into which the bytes from '0' to 0xFE fall.
struct ByteGroup {
    int firstByteBase;     ///< The index where the group's numbers begin.
    int secondByteOffset;  ///< Where the group begins among the numbers of one first byte.
    bool ranked;           ///< Whether its members differ from each other.
};

constexpr ByteGroup kDigits{1, 1, true};
constexpr ByteGroup kPunctuation{701, 11, false};
constexpr ByteGroup kLetters{702, 12, true};
constexpr ByteGroup kSymbols{702, 38, false};
constexpr ByteGroup kLatin1Letters{2523, 39, true};

struct BytePlace {
    ByteGroup group;
    int rank = 0;
};

// The caller must first sort out the bytes below '0', which would pass as punctuation here, and
// 0xFF, which would pass as a Latin-1 letter.
BytePlace PlaceOf(uint8_t byte) {
    if (ascii::IsDigit(byte)) return {kDigits, byte - '0'};
    if (ascii::IsAlpha(byte)) return {kLetters, ascii::ToUpper(byte) - 'A'};
    if (byte < 'a') return {kPunctuation};
    if (byte < kFirstLatin1Capital || byte == kSharpS) return {kSymbols};
    return {kLatin1Letters, (byte - kFirstLatin1Capital) % ascii::kCaseDistance};
}

constexpr int kMaxPlainCodeBytes = 11;
constexpr int kMaxUtf8CodeBytes = 63;

/// Takes the next byte that is no blank off a code, upper-cased and signed; 0 when the code is used up.
int TakeCodeByte(std::string_view& code) {
    while (!code.empty()) {
        const char byte = code.front();
        code.remove_prefix(1);
        // The cast makes bytes from 0x80 up negative, whether or not `char` is signed.
        if (byte != ' ') return static_cast<int8_t>(ascii::ToUpper(byte));
    }
    return 0;
}

int ComparePlainCodes(std::string_view a, std::string_view b, bool whole) {
    for (;;) {
        const int byteA = TakeCodeByte(a);
        const int byteB = TakeCodeByte(b);
        if (byteA == 0) return byteB == 0 ? 0 : -1;
        // A prefix is enough here: "12345-678" against "12345" gives 0, but 1 with `whole`. The
        // other way round it is -1 in both cases.
        if (byteB == 0 && !whole) return 0;
        if (byteA != byteB) return byteA < byteB ? -1 : 1;
    }
}

int CompareUtf8Codes(const char* a, const char* b, bool whole) {
    const int countA = StrCharCount(a, UINT32_MAX);
    const int countB = StrCharCount(b, UINT32_MAX);
    const int common = std::min(countA, countB);
    const int difference = kiv::CompareThroughManager(a, b, CSpecialCharMgr::kFoldBoth, common);
    // Without `whole`, a longer `a` is passed off as no longer than `b`: counts of 9 and 5 go in
    // as 5 and 5, while 3 and 5 stay as they are.
    return kiv::OrderOf(difference, whole ? countA : common, countB);
}

}  // namespace

int CalcIndex(const char* text) {
    if (kiv::BoundedText(text, 2).size() < 2) return 0;
    const auto first = static_cast<uint8_t>(text[0]);
    const auto second = static_cast<uint8_t>(text[1]);
    if (first < '0') return 0;
    if (first == kLastByte) return kIndexOfLastByte;

    const BytePlace major = PlaceOf(first);
    const int base = major.group.firstByteBase + major.rank * kNumbersPerFirstByte;
    if (!major.group.ranked || second < '0') return base;
    if (second == kLastByte) return kIndexOfLastByte;
    const BytePlace minor = PlaceOf(second);
    // "Ab" gives 702 + 12 + 1 = 715, and "Ba" gives 772 + 12 + 0 = 784.
    return base + minor.group.secondByteOffset + minor.rank;
}

int ZipcodeCompare(const char* a, int lengthA, const char* b, int lengthB, bool utf8, bool whole) {
    if (utf8) {
        using Cleaned = kiv::SanitizedCopy<char, kMaxUtf8CodeBytes>;
        return CompareUtf8Codes(Cleaned(a, lengthA).Text(), Cleaned(b, lengthB).Text(), whole);
    }
    return ComparePlainCodes(kiv::BoundedText(a, std::min(lengthA, kMaxPlainCodeBytes)),
                             kiv::BoundedText(b, std::min(lengthB, kMaxPlainCodeBytes)), whole);
}
