/// @file
/// The two strict converters between UTF-16 and UTF-8 that every conversion goes through.
///
/// Each converts a range, terminators like any other unit, and writes only whole characters. The source
/// cursor is left on the first character that was not converted, the target cursor after the last written.
#pragma once

#include <span>
#include <string_view>

#include "kivbase/core/types.h"

namespace kiv {

enum class ConversionResult {
    Done = 0,        ///< The whole range was converted.
    SourceCut = 1,   ///< The range ends inside a character.
    TargetFull = 2,  ///< The next character does not fit.
    Illegal = 3,     ///< A lone surrogate, or a sequence that is not UTF-8.
};

ConversionResult ConvertUTF16RangeToUTF8(const KivWChar** sourceCursor, const KivWChar* sourceEnd,
                                         char** targetCursor, char* targetEnd);

/// The counting form: writes nothing and sets `*byteCount` to the bytes that a conversion would write.
ConversionResult ConvertUTF16RangeToUTF8(const KivWChar** sourceCursor, const KivWChar* sourceEnd,
                                         uint32_t* byteCount);

ConversionResult ConvertUTF8RangeToUTF16(const char** sourceCursor, const char* sourceEnd,
                                         KivWChar** targetCursor, KivWChar* targetEnd);

/// A conversion into a buffer, which is not terminated.
struct Converted {
    size_t length;  ///< The units written.
    ConversionResult result;
};

Converted ToUtf8(std::basic_string_view<KivWChar> utf16, std::span<char> out);

/// Text that is not valid UTF-8 is read as Latin-1, up to a terminator. So the result is `Done` or
/// `TargetFull`.
Converted ToUtf16(std::string_view utf8, std::span<KivWChar> out);

}  // namespace kiv
