/// @file
/// `KIVwstring`, the UTF-16 string for the user interface and for wide system calls.
#pragma once

#include "kivbase/text/ustring.h"

/// The mirror of `KIVustring`: UTF-16 text with a UTF-8 twin.
class KIVBASE_API KIVwstring : public TKivString<KivWChar> {
public:
    constexpr KIVwstring() = default;
    KIVwstring(const KivWChar* utf16, int n = -1) : TKivString(utf16, n) {}
    explicit KIVwstring(KivWChar unit) : TKivString(unit) {}
    explicit KIVwstring(View units) : TKivString(units) {}

    KIVwstring(const KIVwstring& other) : TKivString(other) {}
    KIVwstring(const TKivString<KivWChar>& other) : TKivString(other) {}

    /// Converts at most `n` bytes. When they are not valid UTF-8, all of them are read as Latin-1.
    explicit KIVwstring(const char* utf8, int n = -1) { assign(utf8, n); }
    explicit KIVwstring(char unit) { assign(&unit, 1); }
    KIVwstring(const KIVustring& narrow) { assign(narrow.c_str()); }

    ~KIVwstring() { delete m_twin; }

    KIVwstring& operator=(const KIVwstring& other);
    KIVwstring& operator=(const KivWChar* utf16);
    KIVwstring& operator=(const KIVustring& narrow);

    using TKivString::assign;
    bool assign(const char* utf8, int n = -1);

    /// The text. This pointer, the twin and the twin's text are valid until the string changes or dies.
    const KivWChar* wc_str(bool nullIfEmpty = false) const { return str(nullIfEmpty); }
    const KivWChar* T_str(bool nullIfEmpty = false) const { return str(nullIfEmpty); }
    const KIVwstring& tString() const { return *this; }

    /// The twin, which ends at the first lone surrogate; empty when it cannot be held.
    const KIVustring& uString() const;
    const char* c_str(bool nullIfEmpty = false) const { return uString().c_str(nullIfEmpty); }

    /// Leaves neither the string nor its twin sharing a body with another string.
    void ThreadReadyMe();

    KIVwstring strip() const { return TKivString::strip(); }
    KIVwstring substr(int start, int n = -1) const { return TKivString::substr(start, n); }

    KIVwstring& insert(int position, const KivWChar* text, int n = -1);
    KIVwstring& insert(int position, const KIVwstring& other, int n = -1) {
        return insert(position, other.wc_str(), n);
    }

    /// Turns the first 100 forward slashes into backslashes.
    void makeFileSlashOSCompatible() { ConvertSlashes(); }

    /// Every unit is below 256.
    bool IsLatin1() const;

    static KIVwstring itoa(int value, int radix = 10) { return TKivString::itoa(value, radix); }
    static KIVwstring ltoa(int32_t value, int radix = 10) { return TKivString::ltoa(value, radix); }
    static KIVwstring ultoa(uint32_t value, int radix = 10) { return TKivString::ultoa(value, radix); }
    static KIVwstring ftoa(double value, int precision = -1) { return TKivString::ftoa(value, precision); }

    /// As `KIVustring::printf`, but `%c`, `%s`, `%a` and `%n` are UTF-16 and `%S` and `%A` are UTF-8. Widths,
    /// precisions and the length limit still count UTF-8 bytes; a cut never splits a character.
    static KIVwstring printf(const KivWChar* format, ...);

    /// As their namesakes in `KIVustring`, with two little-endian bytes for each unit and no byte-order mark.
    static bool printf(CKivFileHandleBase* file, const KivWChar* format, ...);
    bool printf(CKivFileHandleBase* file) const;
    static KIVwstring ReadNextLine(CKivFileHandleBase* file);
    static KIVwstring ReadStringFromFile(CKivFileHandleBase* file, int count);

    /// Strings need no set-up: this does nothing.
    static void InitStatics() {}

protected:
    /// Lets go of the twin's text when the string has changed since it was built.
    void EmptyStaleTwin();

private:
    mutable KIVustring* m_twin = nullptr;
};

/// Writes the UTF-8 form of `in`, terminated, into the `n` bytes of `out` and answers its length. 0, with
/// `out` empty, when it does not fit or holds a lone surrogate.
KIVBASE_API int WideToNarrowCopy(char* out, const KivWChar* in, uint32_t n);

/// Writes as many whole characters of `in` as fit, terminated, into the `n` units of `out` and answers the
/// units before the terminator. Text that is not valid UTF-8 is read as Latin-1.
KIVBASE_API uint32_t NarrowToWideCopy(KivWChar* out, const char* in, uint32_t n);
