/// @file
/// A sanitised copy of a text on the stack.
#pragma once

#include <algorithm>
#include <climits>

#include "kivbase/text/bounded_text.h"
#include "kivbase/text/sanitize.h"

namespace kiv {

/// Holds at most `kMaxUnits` units and a terminator.
template <class Unit, int kMaxUnits>
class SanitizedCopy {
public:
    /// Of the text up to its terminator.
    explicit SanitizedCopy(const Unit* source) : SanitizedCopy(source, WholeLength(source)) {}

    SanitizedCopy(const Unit* source, int sourceLength)
        : m_length(SanitizeString(m_text, kMaxUnits + 1, source, sourceLength)) {}

    const Unit* Text() const { return m_text; }
    int Length() const { return m_length; }

private:
    static int WholeLength(const Unit* text) {
        return static_cast<int>(std::min<size_t>(BoundedText(text).size(), INT_MAX));
    }

    Unit m_text[kMaxUnits + 1];
    int m_length;
};

}  // namespace kiv
