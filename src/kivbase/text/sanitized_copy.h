/// @file
/// A sanitised copy of a text on the stack.
#pragma once

#include <climits>

#include "kivbase/text/sanitize.h"

namespace kiv {

/// Holds at most `kMaxUnits` units and a terminator.
template <class Unit, int kMaxUnits>
class SanitizedCopy {
public:
    explicit SanitizedCopy(const Unit* source, int sourceLength = INT_MAX)
        : m_length(SanitizeString(m_text, kMaxUnits + 1, source, sourceLength)) {}

    const Unit* Text() const { return m_text; }
    int Length() const { return m_length; }

private:
    Unit m_text[kMaxUnits + 1];
    int m_length;
};

}  // namespace kiv
