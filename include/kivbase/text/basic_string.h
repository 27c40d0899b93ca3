/// @file
/// `TKivString`, the copy-on-write string value beneath `KIVustring` and `KIVwstring`.
#pragma once

#include <string_view>

#include "kivbase/text/string_body.h"

class CKivFileHandleBase;

/// A text of at most `kKivMaxStringLength` units: bytes of UTF-8 for `char`, UTF-16 units for `KivWChar`.
/// Positions and lengths count units, a negative count means "up to the terminator", and a search that finds
/// nothing answers -1.
///
/// - A write that would pass the limit or finds no memory fails and leaves the string as it was. A new string
///   that cannot be made is empty.
/// - Null texts are allowed everywhere, and so is a text that lies inside the string itself.
/// - The length may count zero units (see `assign` and `resize`). Compares and searches end at the first.
/// - Copies share one body whose count is not locked, so a string and its copies belong to one thread at a
///   time. Call `ThreadReadyMe` on a string before handing it over.
/// - Ignoring and changing case go through the `SpecialChar_*` functions, which do nothing after teardown.
template <class T>
class TKivString {
public:
    using Unit = T;
    using View = std::basic_string_view<T>;

    static constexpr T m_NULL = 0;
    static constexpr T m_FwdSlash = '/';
    static constexpr T m_BackSlash = '\\';
    static constexpr T m_FileSlash = m_BackSlash;
    static constexpr T m_pWhitespace[] = {' ', '\t', '\r', '\n', 0};

    constexpr TKivString() = default;
    TKivString(const T* text, int n = -1) { assign(text, n); }
    explicit TKivString(T unit) { assign(unit); }
    explicit TKivString(View units) { assign(units); }

    /// Shares the other's body. The text of a literal string is copied, so that the copy may outlive it.
    TKivString(const TKivString& other) { share(other.Body()); }

    ~TKivString() {
        if (StringGuts<T>* body = Body()) body->release();
    }

    /// String objects come from a pool; null when there is no memory.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* object, size_t size) noexcept;
    static void* operator new(size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

    // Access

    uint32_t length() const { return Body() ? Body()->Length() : 0; }
    bool empty() const { return length() == 0; }
    bool is_null() const { return empty(); }

    /// All units, with a terminator behind them. Valid until the string changes or dies.
    View view() const { return View(str(), length()); }

    /// The zero unit for an index outside the text.
    const T& operator[](int index) const {
        return static_cast<uint32_t>(index) < length() ? str()[index] : m_NULL;
    }

    /// Gives the string a body that no other string shares.
    void ThreadReadyMe() { unshare(); }

    // Assigning and appending

    TKivString& operator=(const TKivString& other);
    TKivString& operator=(const T* text);

    /// The length becomes `n` even when `text` ends earlier, and the rest is zeros. A null or empty text
    /// gives the empty string.
    bool assign(const T* text, int n = -1);
    /// A zero unit gives the empty string.
    bool assign(T unit);
    /// Takes every unit, zeros included.
    bool assign(View units);

    /// The length grows by `n` even when `text` ends earlier. False for a null text.
    bool concat(const T* text, int n = -1);
    /// Takes every unit, zeros included.
    bool concat(View units);

    TKivString& append(const T* text, int n = -1);
    TKivString& append(const TKivString& other, int n = -1) { return append(other.str(), n); }
    /// A zero unit is counted in the length too.
    TKivString& append(T unit);

    TKivString& operator+=(const TKivString& other) {
        return append(other, static_cast<int>(other.length()));
    }
    TKivString& operator+=(const T* text) { return append(text); }
    TKivString& operator+=(T unit) { return append(unit); }

    // Comparing

    /// Only the sign has meaning. An empty text is below every other, whatever `n`. Ignoring case, `n` counts
    /// the characters of a UTF-8 text and not its bytes.
    int compare(const T* text, bool ignoreCase = false, int n = -1) const;
    int compare(const TKivString& other, bool ignoreCase = false, int n = -1) const;

    /// The operators compare units as unsigned numbers.
    bool operator==(const TKivString& other) const;
    bool operator==(const T* text) const;
    bool operator!=(const TKivString& other) const { return !operator==(other); }
    bool operator!=(const T* text) const { return !operator==(text); }
    bool operator<(const TKivString& other) const;
    bool operator<(const T* text) const { return compare(text) < 0; }
    bool operator>(const TKivString& other) const { return other < *this; }
    bool operator>(const T* text) const { return compare(text) > 0; }

    /// `StrHashValue` of the text.
    uint32_t HashValue() const;

    // Searching

    /// Nothing is found from a `start` that is not below the length; else an empty pattern is found there.
    int find(const T* pattern, uint32_t start = 0, bool ignoreCase = false) const;
    int findi(const T* pattern, uint32_t start = 0) const { return find(pattern, start, true); }
    /// An empty pattern is found at the last unit.
    int rfind(const T* pattern, bool ignoreCase = false) const;

    int find_first_of(T unit, uint32_t start = 0) const;
    int find_first_of(const T* set, uint32_t start = 0) const;
    int find_last_of(const T* set) const;
    int find_first_not_of(const T* set) const;
    int find_last_not_of(const T* set) const;

    /// Compares the first `n` units of `prefix`. False when that is none, or more than it has.
    bool starts_with(const T* prefix, bool ignoreCase = false, int n = -1) const;
    bool starts_with(const TKivString& prefix, bool ignoreCase = false, int n = -1) const {
        return starts_with(prefix.str(), ignoreCase, n);
    }
    /// Always ignores case.
    bool ends_with(const TKivString& suffix) const;

    /// One more than the number of line feeds.
    int num_lines() const;
    /// Every unit is below 127.
    bool IsAscii7() const;
    /// An optional sign, then one or more decimal digits.
    bool IsNumeric() const;
    /// An optional "0x", then one or more hexadecimal digits.
    bool IsHex() const;

    // Cutting

    /// Removes leading and trailing `m_pWhitespace`.
    TKivString& strip_self();
    TKivString strip() const;

    /// Does nothing when the range is not wholly inside the text.
    TKivString& substr_self(int start, int n = -1);
    /// Empty for a start outside the text. An `n` that reaches past the end pads with zeros, as in `assign`.
    TKivString substr(int start, int n = -1) const;

    /// The longest common beginning; in UTF-8, of whole characters.
    TKivString& common_starting_substring_self(const TKivString& other);
    TKivString common_starting_substring(const TKivString& other) const;

    /// Cuts the text, or pads it with zeros, to `n` units.
    TKivString& resize(uint32_t n);

    // Letter case

    TKivString& to_upper();
    TKivString& to_lower();
    /// A capital at the start and after each blank, small letters elsewhere.
    TKivString& cap_all_words();

    TKivString to_upper_ret() const;
    TKivString to_lower_ret() const;
    TKivString cap_all_words_ret() const;

    // Editing

    bool replace(int index, T unit);
    /// Everything from `start` on, to the end of the string, gives way to at most `n` units of `text`.
    bool replace(int start, int n, const T* text);

    /// Replaces the first occurrence of `pattern` at or after `start`; false when there is none.
    bool replacechar(const T* pattern, const T* with, uint32_t start = 0, bool ignoreCase = false);
    /// Replaces up to `limit` occurrences, left to right. True also when there is none; false, with nothing
    /// replaced, when the result cannot be held.
    bool replaceallchar(const T* pattern, const T* with, int limit, bool ignoreCase = false);

    /// A position past the end is reached with blanks.
    TKivString& insert(int position, const T* text, int n = -1);

    /// Removes one unit, which in UTF-8 may be part of a character. Refuses to remove the only one.
    bool deleteAt(int index);
    bool deleteLast() { return deleteAt(static_cast<int>(length()) - 1); }

    /// Appends a backslash unless the text is empty or ends with a slash of either kind.
    TKivString& appendSlash();
    TKivString appendSlash_ret() const;

    // Numbers. None of these depends on the locale.

    /// Lower-case digits. Only radix 10 has a sign; a radix outside 2 to 36 gives the empty string.
    static TKivString ltoa(int32_t value, int radix = 10);
    static TKivString itoa(int value, int radix = 10) { return ltoa(value, radix); }
    /// Radix 16 gives "0x" and eight digits.
    static TKivString ultoa(uint32_t value, int radix = 10);
    /// Fixed point, with six decimals for a negative precision, cut to 63 units.
    static TKivString ftoa(double value, int precision = -1);

    /// These read the leading number as `strtol`, `strtoul` and `atof` do, and answer 0 when there is none.
    int32_t to_long(int radix = 10) const;
    uint32_t to_ulong(int radix = 10) const;
    double to_float() const;

    // The stored form: a 16-bit little-endian length, then the units without a terminator.
    // Neither reports a failure. With a null handle, or after teardown, nothing is written or read.

    void FlattenMe(CKivFileHandleBase* file) const;
    /// From a file that is cut short the string takes the whole units that are there.
    void UnflattenMe(CKivFileHandleBase* file);

protected:
    const T* str(bool nullIfEmpty = false) const {
        if (nullIfEmpty && empty()) return nullptr;
        return Body() ? Body()->Text() : &m_NULL;
    }

    /// Takes a body that this string holds alone, with room for `units`.
    bool re_alloc(uint32_t units);

    /// Turns the first 100 forward slashes into backslashes.
    void ConvertSlashes();

    StringGuts<T>* Body() const { return reinterpret_cast<StringGuts<T>*>(m_handle & ~kTwinCurrent); }

    /// Releases the present body and takes over a reference to `body`, which may be null.
    void Adopt(StringGuts<T>* body);

    /// Whether the text is unchanged since `MarkTwinCurrent`. The mark is kept with the string and not with
    /// the body, whose other holders have twins of their own or may be on other threads.
    bool IsTwinCurrent() const { return (m_handle & kTwinCurrent) != 0; }
    void MarkTwinCurrent() const { m_handle |= kTwinCurrent; }

private:
    static constexpr uintptr_t kTwinCurrent = 1;

    void share(StringGuts<T>* body);
    bool unshare();

    /// Points at another body with the same text.
    void Rebind(StringGuts<T>* body) {
        m_handle = reinterpret_cast<uintptr_t>(body) | (m_handle & kTwinCurrent);
    }

    /// Replaces `removed` units at `position` by `units` and then `padding` times `filler`.
    bool Splice(uint32_t position, uint32_t removed, View units, size_t padding = 0, T filler = 0);
    /// Splices in `n` units of `text`, padded with zeros when it ends earlier.
    bool SpliceText(uint32_t position, uint32_t removed, const T* text, int n);
    /// Ends every write into the body.
    void Commit(uint32_t newLength);
    void Clear();

    TKivString& MapCase(bool upper);

    /// The address of the body, or 0 for none, with `kTwinCurrent` in its lowest bit.
    mutable uintptr_t m_handle = 0;
};

KIVBASE_INSTANCE(TKivString<char>);
KIVBASE_INSTANCE(TKivString<KivWChar>);
