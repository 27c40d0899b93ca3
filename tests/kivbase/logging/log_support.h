/// @file
/// What the log tests share.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "kivbase/messaging/log_manager.h"
#include "support/files.h"

namespace kiv::test {

using Lines = std::vector<std::string>;

inline int32_t Say(CLogMgr& manager, int publisher, const std::string& message, bool wait = true) {
    manager.LockTempBuffer();
    const int32_t result = manager.Publish(publisher, eLogLevelInfo, "f", 1, message.c_str(), 7, wait);
    manager.UnlockTempBuffer();
    return result;
}

/// Returns when the worker has handed out all that was published before.
void AwaitDelivery(CLogMgr& manager);

/// A subscriber that keeps what it is given, for as long as it lives.
class Inbox {
public:
    Inbox(CLogMgr& manager, int32_t subscription);
    ~Inbox() { m_manager.DeleteFileLogger(m_id); }

    int32_t Id() const { return m_id; }

    /// The records, or only their messages, published since the last call of either.
    std::vector<LogDataHolder> TakeRecords();
    Lines Take();

private:
    CLogMgr& m_manager;
    std::mutex m_lock;
    std::vector<LogDataHolder> m_records;
    int32_t m_id;
};

/// The lines of a file, each of which must end in exactly CR LF.
Lines ReadLines(const std::string& path);

/// The messages in a log file, whose lines after the header must all be whole records.
Lines ReadMessages(const std::string& path);

/// "0", "1" and so on.
Lines Numbers(int count);

}  // namespace kiv::test
