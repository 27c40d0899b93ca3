/// @file
/// Comparing and recasing under one name for both widths, as the string template needs them.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "kivbase/text/scratch_buffer.h"

namespace kiv {

/// Compares at most `n` characters (in UTF-16, units), or the whole texts when `n` is negative.
int CompareIgnoringCase(const char* a, const char* b, int n = -1);
int CompareIgnoringCase(const KivWChar* a, const KivWChar* b, int n = -1);

/// Recases `text` in place, up to a terminator. No character changes its length.
void ChangeCase(std::span<char> text, bool upper);
void ChangeCase(std::span<KivWChar> text, bool upper);

/// False while there is no special-character manager, when `ChangeCase` leaves letters as they are.
bool HasCaseMaps();

/// A text as a search sees it: itself or, ignoring case, a lower-case copy with the same positions.
template <class T>
class SearchText {
public:
    using View = std::basic_string_view<T>;

    SearchText(View text, bool ignoreCase) : m_copy(ignoreCase ? text.size() + 1 : 0), m_text(text) {
        T* copy = m_copy.Data();
        if (!ignoreCase || !copy) return;
        *std::copy(text.begin(), text.end(), copy) = 0;
        ChangeCase({copy, text.size()}, false);
        m_text = View(copy, text.size());
    }

    /// False when there was no memory for the copy.
    explicit operator bool() const { return m_copy.Data() != nullptr; }

    const View& operator*() const { return m_text; }
    const View* operator->() const { return &m_text; }

private:
    ScratchBuffer<T> m_copy;
    View m_text;
};

}  // namespace kiv
