/// @file
/// The subscriber that writes records into a log file; see docs/formats/log.md.
#pragma once

#include <atomic>

#include "kivbase/core/locks.h"
#include "kivbase/messaging/log_subscriber.h"
#include "kivbase/text/ustring.h"

namespace kiv {
class LogFile;
}

/// Writes "<name>.log" in the executable's folder. The file is emptied at the first record, and again, with
/// no backup, whenever it reaches 2 MB. One that cannot be opened is not tried again until `Cleanup`, and a
/// line that cannot be written is lost. Lines wait in a buffer until `Flush` or closing.
///
/// Its own members lock it, so any thread may call them.
class KIVBASE_API FileLogger : public LogSubscriber {
public:
    /// Records with a level above `maxLevel` are not written. Opens nothing yet.
    FileLogger(const char* name, int32_t subscriberId, int32_t subscription, int32_t maxLevel);
    FileLogger(const FileLogger&) = delete;
    FileLogger& operator=(const FileLogger&) = delete;
    ~FileLogger() override;

    void LogHandler(LogDataMsg* record) override;

    /// Opens and empties the file, and writes the header when one is due.
    void Init() override;

    /// Closes the file. The next record starts it anew, with a header.
    void Cleanup() override;

    /// Returns when the lines so far are on the disk.
    void Flush() override;

    /// Closes the file and lifts the level limit. The next record starts it anew, without a header.
    void Reset();

    void AdjustLogLevel(int32_t level);

    const char* Name() const { return m_name.c_str(); }

private:
    void Close();
    void WriteHeader();

    critSec m_lock;
    const KIVustring m_name;
    kiv::Owned<kiv::LogFile> m_file;
    int32_t m_maxLevel;
    bool m_headerPending = true;

    /// Set last when opening and cleared first when closing, so that an opening or closing that the end of
    /// the process cut short is simply begun again.
    std::atomic<bool> m_initialized{false};
};

/// The publisher and the file logger that `CLogMgr::CreateDedicatedFileLogger` made for one name.
struct DedicatedFileLogger {
    DedicatedFileLogger(const char* /*name*/, int32_t publisherId, int32_t subscriberId, int32_t /*maxLevel*/)
        : m_publisherId(publisherId), m_subscriberId(subscriberId) {}

    int32_t m_publisherId;
    int32_t m_subscriberId;
};
