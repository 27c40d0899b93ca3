/// @file
/// The work of `CKivFileHandleBase::ReadLine`, for either width of unit.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "kivbase/files/file_handle.h"

namespace kiv {

/// Lives for one call, and works on the read-ahead that the handle keeps.
template <class Unit>
class LineReader {
public:
    LineReader(CKivFileHandleBase& file, TVector<Unit>& ahead, uint32_t& position, uint32_t aheadSize)
        : m_file(file), m_ahead(ahead), m_position(position), m_aheadSize(aheadSize) {
        // The two widths share the position, so the other one may have left it anywhere.
        m_position = std::min(m_position, m_ahead.Count());
    }

    Unit* Read(Unit* line, uint32_t size) {
        if (!line || size == 0 || !m_file.IsOpen()) return nullptr;
        m_line = line;
        m_room = size - 1;
        if (!Assemble()) return nullptr;
        m_line[m_length] = 0;
        return line;
    }

private:
    using View = std::basic_string_view<Unit>;
    enum class Refill { More, End, Failed };

    static constexpr Unit kOtherLineEnd = static_cast<Unit>(-1);

    bool Assemble() {
        for (;;) {
            const View unread = Unread();
            size_t end = unread.find(Unit{'\n'});
            if (end == View::npos) end = unread.find(kOtherLineEnd);
            if (end != View::npos) {
                TakeEndedLine(static_cast<uint32_t>(end));
                return true;
            }

            const auto count = static_cast<uint32_t>(unread.size());
            if (count >= m_aheadSize) {
                // A whole read-ahead without a line end: the line goes on, as far as there is room.
                if (!Take(count)) return true;
            } else if (const Refill refill = ReadMore(); refill != Refill::More) {
                // After an error, what is here is only the beginning of a line.
                if (refill == Refill::Failed || (count == 0 && !m_started)) return false;
                Take(count);
                return true;
            }
        }
    }

    View Unread() const { return View(m_ahead.Data() + m_position, m_ahead.Count() - m_position); }

    /// Moves `count` unread units to the line; false when only some of them fit. With no room at all the
    /// units are passed over instead: the line is skipped to its end, so that every call moves on.
    bool Take(uint32_t count) {
        m_started = m_started || count > 0;
        if (m_room == 0) {
            m_position += count;
            return true;
        }
        const uint32_t taken = std::min(count, m_room - m_length);
        if (taken > 0) std::memcpy(m_line + m_length, m_ahead.Data() + m_position, taken * sizeof(Unit));
        m_length += taken;
        m_position += taken;
        return taken == count;
    }

    void TakeEndedLine(uint32_t count) {
        const uint32_t next = m_position + count + 1;
        if (Take(count) && m_length > 0 && m_line[m_length - 1] == '\r') --m_length;
        m_position = next;
    }

    /// Moves the unread units to the front and fills the rest of the read-ahead.
    Refill ReadMore() {
        const View unread = Unread();
        const auto kept = static_cast<uint32_t>(unread.size());
        if (!m_ahead.SetSize(m_aheadSize)) return Refill::Failed;
        std::memmove(m_ahead.Data(), m_ahead.Data() + m_position, kept * sizeof(Unit));
        m_position = 0;
        m_ahead.SetCount(m_aheadSize);

        const uint32_t bytes = m_file.Read(m_ahead.Data() + kept, m_aheadSize - kept, sizeof(Unit));
        const uint32_t gained = bytes == CKivFileHandleBase::kWrongDirection ? 0 : bytes / sizeof(Unit);
        m_ahead.SetCount(kept + gained);
        if (gained > 0) return Refill::More;
        return m_file.LastReadFailed() ? Refill::Failed : Refill::End;
    }

    CKivFileHandleBase& m_file;
    TVector<Unit>& m_ahead;
    uint32_t& m_position;
    uint32_t m_aheadSize;

    Unit* m_line = nullptr;
    uint32_t m_room = 0;  ///< For text, which leaves one unit for the terminator.
    uint32_t m_length = 0;
    bool m_started = false;  ///< Some of the line has been read, if none of it kept.
};

}  // namespace kiv
