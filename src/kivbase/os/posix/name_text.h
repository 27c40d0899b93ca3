/// @file
/// The characters of a file name, which is UTF-8 or else Latin-1.
#pragma once

#include <string_view>

namespace kiv::os {

bool IsUtf8(std::string_view text);

}  // namespace kiv::os
