/// @file
/// `KIVustring`, the UTF-8 string that crosses every interface of the libraries.
#pragma once

#include "kivbase/text/arg_cursor.h"
#include "kivbase/text/basic_string.h"

class KIVwstring;

/// UTF-8 text with a UTF-16 twin that is built on request and kept until the text changes. Most operations,
/// and the rules for failures and threads, are those of `TKivString`. Asking for the twin counts as a write
/// where threads are concerned.
class KIVBASE_API KIVustring : public TKivString<char> {
public:
    constexpr KIVustring() = default;
    KIVustring(const char* utf8, int n = -1) : TKivString(utf8, n) {}
    explicit KIVustring(char unit) : TKivString(unit) {}
    explicit KIVustring(View units) : TKivString(units) {}

    /// Copies share the body and never take the twin along.
    KIVustring(const KIVustring& other) : TKivString(other) {}
    KIVustring(const TKivString<char>& other) : TKivString(other) {}

    /// Text converted from UTF-16 ends at the first lone surrogate.
    KIVustring(const KIVwstring& wide);
    explicit KIVustring(const KivWChar* utf16, int n = -1) { assign(utf16, n); }
    explicit KIVustring(KivWChar unit) { assign(&unit, 1); }

    ~KIVustring() {
        if (m_twin) DeleteTwin();
    }

    KIVustring& operator=(const KIVustring& other);
    KIVustring& operator=(const char* utf8);
    KIVustring& operator=(const KIVwstring& wide);

    using TKivString::assign;
    bool assign(const KivWChar* utf16, int n = -1);

    /// The text. This pointer, the twin and the twin's text are valid until the string changes or dies.
    const char* c_str(bool nullIfEmpty = false) const { return str(nullIfEmpty); }

    /// The twin; empty when there is no memory. Text that is not valid UTF-8 is read as Latin-1.
    const KIVwstring& wString() const;
    const KIVwstring& tString() const { return wString(); }
    const KivWChar* wc_str(bool nullIfEmpty = false) const;
    const KivWChar* T_str(bool nullIfEmpty = false) const { return wc_str(nullIfEmpty); }

    /// Leaves neither the string nor its twin sharing a body with another string.
    void ThreadReadyMe();

    KIVustring strip() const { return TKivString::strip(); }
    KIVustring substr(int start, int n = -1) const { return TKivString::substr(start, n); }
    KIVustring& strip_self();
    KIVustring& substr_self(int start, int n = -1);

    KIVustring& insert(int position, const char* text, int n = -1);
    KIVustring& insert(int position, const KIVustring& other, int n = -1) {
        return insert(position, other.c_str(), n);
    }

    /// Turns the first 100 forward slashes into backslashes.
    void makeFileSlashOSCompatible() { ConvertSlashes(); }

    /// Every character is below U+0100.
    bool IsLatin1() const;
    bool IsValid(int index) const { return static_cast<uint32_t>(index) < length(); }

    static KIVustring itoa(int value, int radix = 10) { return TKivString::itoa(value, radix); }
    static KIVustring ltoa(int32_t value, int radix = 10) { return TKivString::ltoa(value, radix); }
    static KIVustring ultoa(uint32_t value, int radix = 10) { return TKivString::ultoa(value, radix); }
    static KIVustring ftoa(double value, int precision = -1) { return TKivString::ftoa(value, precision); }

    /// Formats with the library's own engine. Never pass outside text as the format. Unlike the standard:
    /// - every integer conversion, and `%p`, has 32 bits, whatever its prefix; `%hu` is signed;
    /// - `%S` takes UTF-16 text, `%a` a `const KIVustring*` and `%A` a `const KIVwstring*`;
    /// - an integer's precision counts its sign and prefix;
    /// - a text is cut at the larger of width and precision, and only when the precision is 1 or more;
    /// - unknown characters after a '%' are skipped until a conversion comes;
    /// - a piece that would pass the length limit is left out.
    static KIVustring printf(const char* format, ...);
    /// The same over a caller's arguments. The cursor is left null.
    static KIVustring printf(const char* format, KivArgCursor& arguments);

    /// These write the formatted text, or this string. True when it is not empty and was written whole.
    static bool printf(CKivFileHandleBase* file, const char* format, ...);
    bool printf(CKivFileHandleBase* file) const;

    /// Reads past the next line feed, and drops it, the first 100 carriage returns and whatever passes the
    /// length limit. An empty line and the end of the file both give the empty string.
    static KIVustring ReadNextLine(CKivFileHandleBase* file);
    /// Up to `count` bytes, as they stand.
    static KIVustring ReadStringFromFile(CKivFileHandleBase* file, int count);

    /// Strings need no set-up: this does nothing.
    static void InitStatics() {}

protected:
    /// Lets go of the twin's text when the string has changed since it was built.
    void EmptyStaleTwin();

private:
    void DeleteTwin();

    mutable KIVwstring* m_twin = nullptr;
};

/// The left text followed by the right one; only the left one when both cannot be held.
KIVBASE_API KIVustring operator+(const KIVustring& left, const KIVustring& right);
KIVBASE_API KIVustring operator+(const KIVustring& left, const char* right);
KIVBASE_API KIVustring operator+(const char* left, const KIVustring& right);
