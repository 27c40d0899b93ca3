// Formatted by hand: the runtime's printf would take most of the log worker's time.
#include "kivbase/messaging/log_format.h"

#include <algorithm>
#include <charconv>

namespace kiv {
namespace {

// Month to milliseconds with a separator after each, as in "01/02/2024 03:04:05.006 ".
constexpr size_t kTimeWidth = 24;
constexpr size_t kTickWidth = 10;
constexpr size_t kMaxNameLength = 10;
// Two brackets, a name of up to 10 characters, and at least one space.
constexpr size_t kNameWidth = 13;

}  // namespace

// Puts the fields down from left to right, since each starts where the length then stands. Times
// and names have fixed widths, so the messages of successive lines begin in the same column as
// long as the ticks fit theirs.
LogFileLine::LogFileLine(const LogDataHolder& holder) {
    const LogDataMsg& record = holder.Record();
    const std::string_view levelName = holder.LevelName();
    PutTime(record.m_time);
    for (const uint32_t ms : {record.m_tick, record.m_tickDelta}) {
        Put(" ");
        PutNumber(ms, kTickWidth);
    }
    PutName('[', holder.PublisherName(), ']');
    PutName('<', levelName, '>');
    Put(" \"");
    Put(holder.Message());
    Put("\"");
    if (levelName != "BRIEF") PutLocation(holder.SourceFile(), record.m_line);
    Put("\r\n");
}

void LogFileLine::Put(std::string_view text) {
    m_length += text.copy(m_text + m_length, text.size());
}

void LogFileLine::PutNumber(int64_t value, size_t width, char fill) {
    // Enough for the longest 64-bit value, 19 digits and a sign.
    char digits[20];
    const size_t count = std::to_chars(std::begin(digits), std::end(digits), value).ptr - digits;
    // Pads only: 42 in a width of 10 gets eight fill characters, but a number wider than its field
    // is written whole.
    for (size_t i = count; i < width; ++i) m_text[m_length++] = fill;
    for (size_t i = 0; i < count; ++i) m_text[m_length++] = digits[i];
}

void LogFileLine::PutTime(const KIV_SYSTEMTIME& time) {
    const auto put = [this](uint16_t value, size_t width, char separator) {
        PutNumber(value, width, '0');
        m_text[m_length++] = separator;
    };
    put(time.wMonth, 2, '/');
    put(time.wDay, 2, '/');
    put(time.wYear, 4, ' ');
    put(time.wHour, 2, ':');
    put(time.wMinute, 2, ':');
    put(time.wSecond, 2, '.');
    put(time.wMilliseconds, 3, ' ');
    EndField(kTimeWidth);
}

void LogFileLine::PutName(char open, std::string_view name, char close) {
    Put(" ");
    // Taken after the leading space, so the width covers the brackets, the name and the padding:
    // "[GENERAL]" has 9 characters and gains 4 spaces.
    const size_t end = m_length + kNameWidth;
    m_text[m_length++] = open;
    Put(name.substr(0, kMaxNameLength));
    m_text[m_length++] = close;
    EndField(end);
}

void LogFileLine::PutLocation(std::string_view sourceFile, int32_t line) {
    const auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
    Put(" (@ ");
    // The base of the reverse iterator is the position just after the last separator, so
    // "src/net/a.cpp" gives "a.cpp". Without a separator it is the beginning, and the whole name
    // is used.
    Put({std::find_if(sourceFile.rbegin(), sourceFile.rend(), isSeparator).base(), sourceFile.end()});
    Put(":");
    PutNumber(line);
    Put(")");
}

void LogFileLine::EndField(size_t length) {
    while (m_length < length) m_text[m_length++] = ' ';
    m_length = length;
}

}  // namespace kiv
