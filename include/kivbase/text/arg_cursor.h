/// @file
/// How a variadic function hands its arguments on to `KIVustring::printf`.
#pragma once

#include <cstdarg>

/// A place in a variable argument list. It is a type of its own so that no ordinary argument of `printf` is
/// ever taken for a list. It reads a copy of the list, which the caller still ends with `va_end`.
///
/// A `va_list` must be wrapped in one, `KivArgCursor cursor(list)`, and the cursor passed to `printf`.
/// Passed bare, the list compiles without a warning and formats garbage: on Windows a `va_list` is a
/// `char*`, so the call binds to the variadic `printf`, which reads the list's address as its first
/// argument.
class KivArgCursor {
public:
    explicit KivArgCursor(va_list arguments) { va_copy(m_arguments, arguments); }
    ~KivArgCursor() { va_end(m_arguments); }

    KivArgCursor(const KivArgCursor&) = delete;
    KivArgCursor& operator=(const KivArgCursor&) = delete;

    /// The next argument, which must have been passed as a `T`. A null cursor gives zeros.
    template <class T>
    T Next() {
        return m_null ? T{} : va_arg(m_arguments, T);
    }

    bool IsNull() const { return m_null; }
    void SetNull() { m_null = true; }

private:
    va_list m_arguments;
    bool m_null = false;
};
