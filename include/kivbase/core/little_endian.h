/// @file
/// Little-endian integers at any address: how every stored format reads and writes its fields.
#pragma once

#include <bit>
#include <concepts>
#include <cstring>

namespace kiv {

static_assert(std::endian::native == std::endian::little, "both targets are little-endian");

template <std::integral T>
[[nodiscard]] inline T LoadLittle(const void* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <std::integral T>
inline void StoreLittle(void* bytes, T value) {
    std::memcpy(bytes, &value, sizeof value);
}

}  // namespace kiv
