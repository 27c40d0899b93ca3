/// @file
/// Writing a text into a caller's buffer: always terminated, and cut only between whole characters.
#pragma once

#include <algorithm>
#include <string_view>

#include "kivbase/core/types.h"

namespace kiv {

using WideView = std::basic_string_view<KivWChar>;

constexpr bool ContinuesCharacter(char byte) {
    return (byte & 0xC0) == 0x80;
}

constexpr bool ContinuesCharacter(KivWChar unit) {
    return (unit & 0xFC00) == 0xDC00;
}

/// Answers the units written before the terminator. A null buffer or a size below 1 is left alone.
template <class Unit>
size_t WriteText(std::type_identity_t<std::basic_string_view<Unit>> text, Unit* out, int64_t size) {
    if (!out || size < 1) return 0;
    size_t length = std::min<size_t>(text.size(), size - 1);
    while (length > 0 && length < text.size() && ContinuesCharacter(text[length])) --length;
    *std::copy_n(text.data(), length, out) = 0;
    return length;
}

/// Like `WriteText`, and fills the rest of the buffer with zeros.
inline void WritePaddedText(std::string_view text, char* out, int64_t size) {
    if (out && size > 0) std::fill(out + WriteText(text, out, size), out + size, '\0');
}

/// Whether the text and its terminator fit.
constexpr bool FitsIn(std::string_view text, int64_t size) {
    return static_cast<int64_t>(text.size()) < size;
}

}  // namespace kiv
