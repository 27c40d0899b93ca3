/// @file
/// Filling a caller's text buffer. A null buffer or a size below 1 receives no byte.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace kiv {

/// A caller's null text counts as the empty one.
inline const char* OrEmpty(const char* text) {
    return text ? text : "";
}

/// Writes the pieces one after the other, cut to fit and terminated. Answers the bytes before the terminator.
inline size_t CopyText(char* buffer, int32_t size, std::initializer_list<std::string_view> pieces) {
    if (!buffer || size < 1) return 0;
    const size_t room = static_cast<size_t>(size) - 1;
    size_t length = 0;
    for (const std::string_view piece : pieces) length += piece.copy(buffer + length, room - length);
    buffer[length] = '\0';
    return length;
}

}  // namespace kiv
