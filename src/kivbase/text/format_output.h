/// @file
/// Where the formatter collects its text.
#pragma once

#include <algorithm>
#include <array>

#include "kivbase/text/ustring.h"

namespace kiv {

/// Gathers pieces on the stack, so that a text of ordinary length costs one allocation.
class FormatOutput {
public:
    size_t Length() const { return m_text.length() + m_pending; }

    /// Whether a piece of `length` bytes stays within the strings' limit. Ask before appending its parts.
    bool Fits(size_t length) const { return length <= kKivMaxStringLength - Length(); }

    void Append(std::string_view part) {
        if (part.size() > m_buffer.size() - m_pending) {
            Flush();
            m_failed |= !m_text.concat(part);
        } else if (!part.empty()) {
            m_pending = std::copy(part.begin(), part.end(), m_buffer.data() + m_pending) - m_buffer.data();
        }
    }

    void Fill(char filler, size_t count) {
        for (; count > 0; --count) Append({&filler, 1});
    }

    /// The text so far. Empty once memory has run out, rather than a text with holes.
    KIVustring Text() {
        Flush();
        return m_failed ? KIVustring() : m_text;
    }

private:
    static constexpr size_t kBufferSize = 512;

    void Flush() {
        m_failed |= !m_text.concat(std::string_view(m_buffer.data(), m_pending));
        m_pending = 0;
    }

    KIVustring m_text;
    std::array<char, kBufferSize> m_buffer;
    size_t m_pending = 0;
    bool m_failed = false;
};

}  // namespace kiv
