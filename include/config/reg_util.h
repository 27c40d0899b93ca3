/// @file
/// Settings addressed below a base path.
#pragma once

#include <cstdint>

#include "config/export.h"
#include "config/key_tree.h"

/// Reads and writes the section `base\sub` of the settings store (not of the registry). The base begins with
/// its root, as in "user\Directories", so no layer or default takes part.
class CONFIG_API TRegUtil {
public:
    /// `flag` is kept but has no effect.
    TRegUtil(const char* base, bool flag, bool readOnly);

    /// 0 when the value is missing or is a text.
    int GetIntValue(const char* sub, const char* key);

    /// The buffer, or null with an empty buffer when there is no text.
    char* GetStrValue(const char* sub, const char* key, char* buffer, int size);

    /// The setters answer false for a read-only object or a null key, and otherwise true.
    bool SetIntValue(const char* sub, const char* key, int value);
    bool SetStrValue(const char* sub, const char* key, const char* value);

    /// Starts a walk over the sub-sections and answers whether there are any. No setting may change during
    /// it.
    bool EnumStart(const char* sub);

    /// Copies the next name. At the end it zeroes the buffer and answers false.
    bool EnumNext(char* buffer, int size);

private:
    static constexpr int32_t kPathSize = 256;

    void BuildKeyName(const char* sub, char* out, int32_t size) const;

    char m_base[kPathSize] = {};
    bool m_readOnly;
    [[maybe_unused]] bool m_flag;
    KeyRoot* m_cursor = nullptr;
};
