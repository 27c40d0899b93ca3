/// @file
/// Texts without a terminator, in blocks of exactly their size, so that a sanitizer sees any overrun.
#pragma once

#include <string_view>
#include <vector>

namespace kiv::test {

inline std::vector<char> Unterminated(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace kiv::test
