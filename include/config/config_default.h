/// @file
/// The compiled-in default of one setting.
#pragma once

#include <cstdint>

/// Owned by `config`'s holder, and valid until its teardown.
struct ConfigDefault {
    const char* key;      ///< The section, a backslash and the key.
    int32_t integer;      ///< 0 for a text setting.
    const char* text;     ///< Null for an integer setting.
    ConfigDefault* next;  ///< The next row of the same hash bucket.
};
