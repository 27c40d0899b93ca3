/// @file
/// Small walks over terminated texts of either width, for the string classes.
#pragma once

#include <algorithm>
#include <functional>
#include <string_view>
#include <type_traits>

#include "kivbase/text/bounded_text.h"
#include "kivbase/text/unicode.h"

namespace kiv {

/// `text` up to its terminator, and at most `n` units when that is not negative. Empty for null.
template <class T>
std::basic_string_view<T> TextView(const T* text, int n = -1) {
    return text && n < 0 ? std::basic_string_view<T>(text) : BoundedText(text, n);
}

template <class T>
bool Overlaps(std::basic_string_view<T> a, std::basic_string_view<T> b) {
    const std::less<const T*> before;
    return !a.empty() && !b.empty() && before(a.data(), b.data() + b.size()) &&
           before(b.data(), a.data() + a.size());
}

/// The order (-1, 0 or 1) of two texts by unsigned units, over at most `n` of them when that is not negative.
template <class T>
int CompareUnits(const T* a, const T* b, int n = -1) {
    using Unsigned = std::make_unsigned_t<T>;
    for (auto left = static_cast<uint32_t>(n); left > 0; --left, ++a, ++b) {
        if (*a != *b) return static_cast<Unsigned>(*a) < static_cast<Unsigned>(*b) ? -1 : 1;
        if (*a == 0) break;
    }
    return 0;
}

/// The units that the strings treat as one character: by its lead byte in UTF-8, and always one in UTF-16.
/// 0 at the terminator and on a byte that starts no character.
inline size_t CharacterLength(const char* at) {
    return utf8::CharLength(at);
}

inline size_t CharacterLength(const KivWChar* at) {
    return *at == 0 ? 0 : 1;
}

/// The characters of a terminated text; a byte that starts none counts as one.
template <class T>
int CountCharacters(std::basic_string_view<T> text) {
    int count = 0;
    for (size_t at = 0; at < text.size(); at += std::max<size_t>(CharacterLength(&text[at]), 1)) ++count;
    return count;
}

/// The whole characters with which both texts begin, as a view of `a`.
template <class T>
std::basic_string_view<T> CommonStart(const T* a, const T* b) {
    size_t length = 0;
    while (const size_t units = CharacterLength(a + length)) {
        if (CharacterLength(b + length) != units || !std::equal(a + length, a + length + units, b + length))
            break;
        length += units;
    }
    return {a, length};
}

}  // namespace kiv
