/// @file
/// Writing results into a caller's outputs. A text is always terminated, and cut only between characters.
#pragma once

#include <algorithm>
#include <string_view>

#include "kivbase/text/encoding.h"
#include "kivbase/text/unicode.h"

namespace kiv {

using WideView = std::basic_string_view<KivWChar>;

constexpr bool ContinuesCharacter(char byte) {
    return utf8::IsContinuation(byte);
}

constexpr bool ContinuesCharacter(KivWChar unit) {
    return utf16::IsLow(unit);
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

/// Like `WriteText`, converting to UTF-8.
inline size_t WriteAsUtf8(WideView text, char* out, int size) {
    if (!out || size < 1) return 0;
    out[size - 1] = '\0';
    KIVConvertUTF16toUTF8(text.data(), static_cast<unsigned>(text.size()), out, size - 1);
    return std::string_view(out).size();
}

/// Like `WriteText`, and fills the rest of the buffer with zeros.
inline void WritePaddedText(std::string_view text, char* out, int64_t size) {
    if (out && size > 0) std::fill(out + WriteText(text, out, size), out + size, '\0');
}

/// Whether the text and its terminator fit.
constexpr bool FitsIn(std::string_view text, int64_t size) {
    return static_cast<int64_t>(text.size()) < size;
}

/// Writes an output that the caller may have left null.
template <class T>
void WriteIfWanted(T* out, std::type_identity_t<T> value) {
    if (out) *out = value;
}

}  // namespace kiv
