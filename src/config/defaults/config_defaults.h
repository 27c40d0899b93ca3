/// @file
/// What the settings manager asks of the compiled-in defaults. Asking for the wrong type is logged.
#pragma once

#include <cstdint>

namespace kiv {

bool HasDefault(const char* section, const char* key);

/// 0, or the empty text, when there is no default of that type.
int32_t DefaultInt(const char* section, const char* key);
const char* DefaultText(const char* section, const char* key);

/// Whether there is a default and `DefaultInt` gives this value.
bool IsIntDefault(const char* section, const char* key, int32_t value);

/// Whether there is a text default and it equals the value, without regard to case.
bool IsStrDefault(const char* section, const char* key, const char* value);

}  // namespace kiv
