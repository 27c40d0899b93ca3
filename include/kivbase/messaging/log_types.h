/// @file
/// The numbers of the log system, and the record that subscribers receive.
#pragma once

#include "kivbase/core/time_records.h"

enum eLogEvent : uint32_t {
    eLogEventMessage = 0,
    eLogEventOverflow = 1,  ///< Stands in the place of records that were dropped.
};

/// The lower, the more important. Any other number may be published too, and is named "UNKNOWN".
enum eLogLevel : int32_t {
    eLogLevelOverflow = 0,
    eLogLevelStatus = 1,
    eLogLevelError = 2,
    eLogLevelWarning = 3,
    eLogLevelBrief = 4,  ///< Written without its source file and line.
    eLogLevelInfo = 5,
    eLogLevelAll = 6,  ///< As a logger's limit: passes every level.
};

/// The fixed publisher ids. Only `eLogPublisherGeneral` has a name; the others log as "UNKNOWN".
enum eLogPublisher : int32_t {
    eLogPublisherOverflow = -1,
    eLogPublisherConfig = 0,
    eLogPublisherGeneral = 2,
    eLogPublisherPerformance = 4,
    eLogPublisherCompress = 14,
    eLogPublisherDirectories = 16,
    eLogPublisherFirstCreated = 19,  ///< `CLogMgr::CreatePublisher` counts up from here.
};

/// What a new subscriber takes. A value of 2 or more is one publisher's id.
inline constexpr int32_t kLogSubscribeToNothing = 0;
inline constexpr int32_t kLogSubscribeToAll = 1;

/// The id that names no publisher and no subscriber.
inline constexpr int32_t kLogNoId = -1;

/// One record. It is really `sizeof(LogDataMsg) + m_stringsLength` bytes long, because the strings run on
/// past the end of the struct: to keep or read one, assign it to a `LogDataHolder`.
struct LogDataMsg {
    /// The most bytes of strings in a record, terminators included.
    static constexpr int32_t kMaxStringsLength = 512;

    eLogEvent m_kind;
    uint32_t m_threadId;
    int32_t m_publisherId;
    int32_t m_level;
    int32_t m_line;
    uint32_t m_tick;
    uint32_t m_tickDelta;   ///< Milliseconds since this publisher's previous record; 0 if it has no name.
    KIV_SYSTEMTIME m_time;  ///< Local.
    int32_t m_stringsLength;
    char m_strings[4];  ///< Message, publisher name, level name and source file, each terminated.
};

static_assert(sizeof(LogDataMsg) == 52 && alignof(LogDataMsg) == 4, "hosts read this layout");

/// Called on the log worker, one record at a time; the record is valid until it returns. It may publish,
/// but must not create, delete, subscribe or unsubscribe anything, nor call `Log_Stop`: those wait for the
/// call to end.
using LogCallback = void (*)(void* user, LogDataMsg* record);
