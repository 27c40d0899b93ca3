/// @file
/// Windows' file-name patterns. They are matched here and not by the folder search so that both targets
/// agree, and so that "*.tmp" never takes "a.tmp2" through its short name.
#pragma once

#include <string_view>

#include "kivbase/os/folder_search.h"

namespace kiv {

/// Letter case is ignored. '*' stands for any run of characters, and '?' for one that is not a dot, or for
/// none at a dot or at the end. A name without an extension counts as ending in a dot, so "*.*" matches every
/// name and "*." those without an extension.
class Wildcard {
public:
    explicit Wildcard(std::string_view pattern) : m_pattern(pattern) {}

    bool Matches(std::string_view name) const;

private:
    os::FoldedName m_pattern;
};

}  // namespace kiv
