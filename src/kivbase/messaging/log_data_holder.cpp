/*
 * Holds a log record and its strings in one block of bytes, so that a record can be copied whole.
 * The strings lie end to end, each with its terminator, in the order message, publisher, level
 * name, source file. Packing appends them and counts their length; unpacking then points the text
 * members into the block, and must follow any change to it.
 */
#include "kivbase/messaging/log_data_holder.h"

#include <algorithm>
#include <cstring>

#include "kivbase/core/util_globals.h"
#include "kivbase/files/file_handle.h"
#include "kivbase/messaging/log_format.h"

LogDataHolder::LogDataHolder(eLogEvent kind, const char* message, uint32_t threadId, int32_t publisherId,
                             int32_t level, const char*, int32_t line) {
    m_record.m_kind = kind;
    m_record.m_threadId = threadId;
    m_record.m_publisherId = publisherId;
    m_record.m_level = level;
    m_record.m_line = line;
    PackStrings(CutMessage(message), nullptr, nullptr, nullptr);
    UnpackStrings();
}

LogDataHolder& LogDataHolder::operator=(const LogDataMsg& record) {
    // The length comes with the record, so it is clamped before it decides how much is copied, and
    // the clamped value replaces the one that the copy brings along.
    const int32_t length = std::clamp(record.m_stringsLength, 0, LogDataMsg::kMaxStringsLength);
    std::memmove(m_bytes, &record, offsetof(LogDataMsg, m_strings) + length);
    m_record.m_stringsLength = length;
    UnpackStrings();
    return *this;
}

const char* LogDataHolder::CutMessage(const char* message) {
    if (!message) return nullptr;
    const size_t length = strnlen(message, LogDataMsg::kMaxStringsLength - 1);
    // The message goes straight to where the first string belongs, so InsertString finds it in
    // place and only counts it.
    std::memmove(StringArea(), message, length);
    StringArea()[length] = '\0';
    return StringArea();
}

int32_t LogDataHolder::PackStrings(const char* message, const char* publisherName, const char* levelName,
                                   const char* sourceFile) {
    m_record.m_stringsLength = 0;
    int32_t packed = 0;
    for (const char* text : {message, publisherName, levelName, sourceFile}) {
        // Strings are told apart by position alone. Skipping one would make the next pass for it,
        // so packing ends at the first that is absent or does not fit.
        if (!text || !InsertString(text)) break;
        ++packed;
    }
    return packed;
}

bool LogDataHolder::InsertString(const char* text) {
    const size_t room = LogDataMsg::kMaxStringsLength - m_record.m_stringsLength;
    // With 5 bytes left, "abcd" takes all 5, while "abcde" counts as 6 and is refused whole.
    const size_t size = strnlen(text, room) + 1;
    if (size > room) return false;

    char* place = StringArea() + m_record.m_stringsLength;
    if (text != place) std::memmove(place, text, size);
    m_record.m_stringsLength += static_cast<int32_t>(size);
    return true;
}

int32_t LogDataHolder::UnpackStrings() {
    // At full length this lies one past the string area's limit, so the storage needs a byte more
    // than that.
    char* const end = StringArea() + std::clamp(m_record.m_stringsLength, 0, LogDataMsg::kMaxStringsLength);
    *end = '\0';  // the empty text of the absent strings, and the end of one that came unterminated
    const char* next = StringArea();
    for (const char*& text : m_texts) {
        text = next;
        // For "hi" and "NET" the length is 7: the texts start at 0 and 3, and the remaining two
        // stay at the end, where they read as empty.
        next = std::min<const char*>(next + std::strlen(next) + 1, end);
    }
    return static_cast<int32_t>(m_texts.size());
}

void LogDataHolder::FormattedFileWrite(CKivFileHandleBase* file) const {
    const auto files = kiv::UseManager(&KIVUtilGlobals::GetFileMgr);
    if (!file || !files) return;
    const kiv::LogFileLine line(*this);
    file->Write(line.Text().data(), 1, static_cast<int32_t>(line.Text().size()));
}
