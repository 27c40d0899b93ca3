/*
 * Orders texts by bytes, by folded characters or by UTF-16 units. A difference within the common
 * length decides first; otherwise the shorter text comes first. The sanitising variants put each
 * side through `Side`, which supplies either the caller's text or a cleaned copy on the stack, and
 * then use the same comparisons. Nothing is allocated here for the copies, so their length is
 * limited.
 */
#include "kivbase/text/string_compare.h"

#include <algorithm>

#include "kivbase/text/bounded_text.h"
#include "kivbase/text/folding.h"
#include "kivbase/text/sanitized_copy.h"
#include "kivbase/text/special_char.h"
#include "kivbase/text/utf8_count.h"

using kiv::BoundedText;
using kiv::OrderOf;

namespace {

// Longer texts are compared by their sanitised beginning.
constexpr int kMaxSanitizedUnits = 127;
constexpr std::string_view kWordEnds = " ',-.";

/// One side of a comparison: the caller's text, or on request a sanitised copy of it.
template <class Unit>
class Side {
public:
    // Without sanitising, the copy is built from null and not used.
    Side(const Unit* text, int length, bool sanitize)
        : m_copy(sanitize ? text : nullptr, length),
          m_text(sanitize ? m_copy.Text() : text),
          m_length(sanitize ? m_copy.Length() : length) {}

    /// Of the text up to its terminator.
    Side(const Unit* text, bool sanitize)
        : Side(text, static_cast<int>(std::min<size_t>(BoundedText(text).size(), INT_MAX)), sanitize) {}

    // `m_text` may point into the object's own `m_copy`; a copied `Side` would point into the
    // other object.
    Side(const Side&) = delete;
    Side& operator=(const Side&) = delete;

    const Unit* Text() const { return m_text; }
    int Length() const { return m_length; }

private:
    // Must stay the first member, because the initialisers of the two below read it.
    kiv::SanitizedCopy<Unit, kMaxSanitizedUnits> m_copy;
    const Unit* m_text;
    int m_length;
};

/// Orders two texts by `compare` over their common length, then by their lengths. A negative common length
/// covers nothing, so that the lengths alone decide.
template <class Unit, class Compare>
int OrderByUnits(const Unit* a, int lengthA, const Unit* b, int lengthB, Compare compare) {
    // With lengths 3 and 5 and three equal units, the lengths decide and the first text comes
    // first.
    const int common = std::min(lengthA, lengthB);
    return OrderOf(common > 0 ? compare(a, b, common) : 0, int64_t{lengthA}, int64_t{lengthB});
}

}  // namespace

int StringCompare(const char* a, int lengthA, const char* b, int lengthB) {
    return OrderByUnits(a, lengthA, b, lengthB, [](const char* left, const char* right, int64_t n) {
        return BoundedText(left, n).compare(BoundedText(right, n));
    });
}

// Counts characters, not bytes, since folding can equate texts of different size. An accented
// letter of two bytes and its plain letter of one both count 1, so the lengths do not separate
// them.
int StringCompare2(const char* a, int lengthA, const char* b, int lengthB) {
    // Read as unsigned, a negative length is one that no text reaches.
    const auto bytesA = static_cast<uint32_t>(lengthA);
    const auto bytesB = static_cast<uint32_t>(lengthB);
    const int countA = StrCharCount(a, bytesA);
    const int countB = StrCharCount(b, bytesB);
    const int difference = kiv::CompareThroughManager(BoundedText(a, bytesA), BoundedText(b, bytesB),
                                                      CSpecialCharMgr::kFoldBoth, std::min(countA, countB));
    return OrderOf(difference, countA, countB);
}

int StringCompareW(const KivWChar* a, int lengthA, const KivWChar* b, int lengthB) {
    return OrderByUnits(a, lengthA, b, lengthB, SpecialChar_wcsnicmp);
}

int StringCompareW2(const KivWChar* a, int lengthA, const KivWChar* b, int lengthB) {
    return OrderByUnits(a, lengthA, b, lengthB, SpecialChar_wcsnicmp2);
}

// The unnamed `Side` objects live until the whole return expression is evaluated, so their texts
// remain valid during the comparison.
int StringCompareSanitize(const char* a, int lengthA, const char* b, int lengthB, bool sanitizeA,
                          bool sanitizeB) {
    // The copies keep the given lengths, by which a character cut off at the end is left out of the count.
    return StringCompare2(Side(a, lengthA, sanitizeA).Text(), lengthA, Side(b, lengthB, sanitizeB).Text(),
                          lengthB);
}

// Here the copies' own lengths count, so a text that sanitising shortened is ranked by what is
// left of it.
int StringCompareSanitizeW(const KivWChar* a, int lengthA, const KivWChar* b, int lengthB, bool sanitizeA,
                           bool sanitizeB) {
    const Side sideA(a, lengthA, sanitizeA);
    const Side sideB(b, lengthB, sanitizeB);
    return StringCompareW2(sideA.Text(), sideA.Length(), sideB.Text(), sideB.Length());
}

// Only the typed text is cut to `maxChars` characters. `b` keeps its full length, so a mere prefix
// still sorts before it: "ber" against "berlin" compares three characters and is then decided by 3
// against 6.
int StringCompareTypeAhead(const char* a, int lengthA, const char* b, int lengthB, int maxChars,
                           bool sanitizeA) {
    const Side typed(a, lengthA, sanitizeA);
    return StringCompare2(typed.Text(), StrBytesForBytesChars(typed.Text(), typed.Length(), maxChars), b,
                          lengthB);
}

// Answers 0 when the first `count` characters of the input match the candidate. An input that is
// too short gives a negative result before the candidate is read: 2 characters for a `count` of 3
// give -1. Both flags are false unless the result is 0.
int StringCompareInputMinAndExact(const char* input, const char* candidate, int offset, int count,
                                  bool sanitize, bool& exact, bool& wordEnd) {
    exact = false;
    wordEnd = false;
    const Side typed(input, sanitize);
    const int characters = StrCharCount(typed.Text(), UINT32_MAX);
    if (characters < count) return characters - count;
    const int difference = SpecialChar_strnicmp2(typed.Text(), candidate, count);
    if (difference != 0) return difference;

    // Tells that the input ends after the compared characters; the candidate may go on.
    exact = characters == count;
    const bool offsetInInput = offset >= 0 && offset < StrByteCount(input);
    // `offset` is a byte position in the caller's input, not in the copy, so with sanitising only
    // an exact match sets the flag. For "Main St" with `count` 4 and `offset` 4, the space at byte
    // 4 marks a word end.
    wordEnd = exact || (!sanitize && offsetInInput && kWordEnds.find(input[offset]) != kWordEnds.npos);
    return 0;
}

int SpecialChar_stricmpSanitize(const char* a, const char* b) {
    using Copy = kiv::SanitizedCopy<char, kMaxSanitizedUnits>;
    return SpecialChar_stricmp2(Copy(a).Text(), Copy(b).Text());
}
