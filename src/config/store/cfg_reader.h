/// @file
/// Turns the text of a settings file into a tree.
#pragma once

#include <optional>

#include "config/key_tree.h"

namespace kiv {

/// Builds the root `rootName` in one block; free it with `FreeConfigRoot`. Null for a text without sections,
/// and nothing when there is no memory. Any bytes are safe. The text is used up: it is written to, as is the
/// byte behind it.
std::optional<KeyRoot*> ParseConfigBuffer(char* text, size_t length, const char* rootName);

}  // namespace kiv
