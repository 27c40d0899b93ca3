/// @file
/// The five characters that XML text writes as named references.
#pragma once

#include <string_view>

namespace kiv::xml {

struct Entity {
    char character;
    std::string_view reference;
};

inline constexpr Entity kEntities[] = {
    {'"', "&quot;"}, {'&', "&amp;"}, {'\'', "&apos;"}, {'<', "&lt;"}, {'>', "&gt;"},
};

}  // namespace kiv::xml
