/// @file
/// Views of raw bytes, and wiping those that were secret.
#pragma once

#include <cstring>
#include <span>
#include <string_view>

#include "kivbase/core/types.h"

namespace kiv::crypto {

using Bytes = std::span<const uint8_t>;

inline Bytes BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view TextOf(Bytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Zeroes memory even when nothing reads it afterwards.
inline void Wipe(void* memory, size_t size) {
    static void* (*const volatile opaqueMemset)(void*, int, size_t) = std::memset;
    opaqueMemset(memory, 0, size);
}

}  // namespace kiv::crypto
