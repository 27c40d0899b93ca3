/// @file
/// A log record with room for all of its strings, and a view of them.
#pragma once

#include <array>

#include "kivbase/messaging/log_types.h"

class CKivFileHandleBase;

/// A value: a copy has its own record, and its texts lie in that.
class KIVBASE_API LogDataHolder {
public:
    /// The bytes of the longest record.
    static constexpr int32_t kMaxRecordSize = sizeof(LogDataMsg) + LogDataMsg::kMaxStringsLength;

    LogDataHolder() = default;

    /// The message, cut at 511 characters, is the only string until `PackStrings`. The file is not kept.
    LogDataHolder(eLogEvent kind, const char* message, uint32_t threadId, int32_t publisherId, int32_t level,
                  const char* sourceFile, int32_t line);

    /// Copies a whole record, such as a subscriber is given, and unpacks it.
    explicit LogDataHolder(const LogDataMsg& record) { *this = record; }
    LogDataHolder& operator=(const LogDataMsg& record);

    LogDataHolder(const LogDataHolder& other) : LogDataHolder(other.Record()) {}
    LogDataHolder& operator=(const LogDataHolder& other) { return *this = other.Record(); }

    /// Puts the first 511 characters of `message` at the start of `StringArea` and answers that, so that
    /// `PackStrings` is sure to take them. Null for null.
    const char* CutMessage(const char* message);

    /// Replaces the strings. Stops at the first that is null or would pass 512 bytes in all, and answers
    /// how many it packed. `message` may lie in `StringArea`.
    int32_t PackStrings(const char* message, const char* publisherName, const char* levelName,
                        const char* sourceFile);

    /// Makes the four texts below refer to the packed strings; an absent one is empty. Answers 4.
    int32_t UnpackStrings();

    const char* Message() const { return m_texts[0]; }
    const char* PublisherName() const { return m_texts[1]; }
    const char* LevelName() const { return m_texts[2]; }
    const char* SourceFile() const { return m_texts[3]; }

    /// The bytes that the record takes in the queue.
    int32_t MessageSize() const {
        return static_cast<int32_t>(sizeof(LogDataMsg)) + m_record.m_stringsLength;
    }

    LogDataMsg& Record() { return m_record; }
    const LogDataMsg& Record() const { return m_record; }
    char* StringArea() { return m_bytes + offsetof(LogDataMsg, m_strings); }

    /// Writes the unpacked record as one line, which ends in CR LF. A null `file` is ignored.
    void FormattedFileWrite(CKivFileHandleBase* file) const;

private:
    /// Appends a string to those packed; false when it does not fit.
    bool InsertString(const char* text);

    std::array<const char*, 4> m_texts{"", "", "", ""};
    union {
        char m_bytes[kMaxRecordSize] = {};
        LogDataMsg m_record;
    };
};
