/// @file
/// The hash of strings and paths.
#pragma once

#include <type_traits>

#include "kivbase/core/types.h"

/// Mixes the length with four of the `n` units; 0 for a null or empty text. The values are fixed, because
/// hosts may have stored them: that includes widening a `char` with its sign.
template <class T>
constexpr uint32_t StrHashValue(const T* text, uint32_t n) {
    if (!text || n == 0) return 0;

    using Widened = std::conditional_t<sizeof(T) == 1, int8_t, uint16_t>;
    const auto unit = [text](uint64_t index) {
        return static_cast<uint32_t>(static_cast<Widened>(text[index]));
    };

    const uint32_t hash = (unit(uint64_t{n} * 2 / 3) << 16) ^ (unit(n / 3) << 8) ^ unit(0) ^ n;
    return n > 1 ? hash ^ (unit(n - 1) << 24) : hash;
}
