/// @file
/// Filling a string from text of the other width, and so building twins. The functions answer false, with the
/// string unchanged, when the result would pass the length limit or there is no memory.
#pragma once

#include "kivbase/core/immortal.h"
#include "kivbase/text/basic_string.h"

namespace kiv {

/// Converts up to the first lone surrogate. When there is none, `padding` zero bytes follow. A text that
/// begins with its terminator gives the empty string.
bool AssignUtf8Form(TKivString<char>& out, TKivString<KivWChar>::View utf16, size_t padding = 0);

/// Reads all of `utf8` as Latin-1 when it is not valid.
bool AssignUtf16Form(TKivString<KivWChar>& out, std::string_view utf8);

/// The twin of an empty string that has none of its own, and of a string that cannot make one. Asking for its
/// own twin writes nothing, so all threads can share it; it is never destroyed, so exit handlers can too.
template <class String>
const String& EmptyString() {
    static Immortal<String> empty;
    return *empty;
}

}  // namespace kiv
