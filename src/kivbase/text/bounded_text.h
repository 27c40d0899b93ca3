/// @file
/// A caller's text as a view that ends at its terminator or at a given length, whichever comes first.
#pragma once

#include <string_view>

#include "kivbase/core/types.h"

namespace kiv {

/// The length that leaves only the terminator to end a text.
inline constexpr int64_t kWholeText = INT64_MAX;

/// A null text or a negative length gives an empty view. Nothing beyond the view's terminator is read.
template <class Unit>
constexpr std::basic_string_view<Unit> BoundedText(const Unit* text, int64_t maxLength = kWholeText) {
    if (!text) return {};
    int64_t length = 0;
    while (length < maxLength && text[length] != 0) ++length;
    return {text, static_cast<size_t>(length)};
}

}  // namespace kiv
