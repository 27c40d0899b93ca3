/// @file
/// The forms that a row of the defaults table can take.
#pragma once

#include <cstdint>

namespace kiv::defaults {

struct Row {
    const char* key;
    int32_t integer = 0;
    const char* text = nullptr;  ///< Null for an integer setting.
    bool followsMemory = false;  ///< The integer is decided at set-up.
};

constexpr Row Int(const char* key, int32_t value) {
    return {.key = key, .integer = value};
}

/// An integer that is a 32-bit pattern.
constexpr Row Bits(const char* key, uint32_t pattern) {
    return Int(key, static_cast<int32_t>(pattern));
}

constexpr Row Text(const char* key, const char* value) {
    return {.key = key, .text = value};
}

/// 1 on a device that is short of memory at set-up, otherwise 0.
constexpr Row OnWhenMemoryIsLow(const char* key) {
    return {.key = key, .followsMemory = true};
}

/// A setting with no tuned default: 0 until "product.cfg" sets it.
constexpr Row UntunedInt(const char* key) {
    return Int(key, 0);
}

/// A setting with no tuned default: empty until "product.cfg" sets it.
constexpr Row UntunedText(const char* key) {
    return Text(key, "");
}

/// A web address, host name or demonstration place, which each deployment puts into its "product.cfg".
/// None is compiled in: some of the addresses carry an access key.
constexpr Row DeploymentText(const char* key) {
    return Text(key, "");
}

}  // namespace kiv::defaults
