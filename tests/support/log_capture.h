/// @file
/// Seeing what the libraries publish in the log.
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <tuple>

#include "kivbase/messaging/log_functions.h"
#include "support/threads.h"

namespace kiv::test {

/// Subscribes to every publisher for as long as it lives.
class LogCapture {
public:
    LogCapture() : m_id(Log_CreateSubscriber(kLogSubscribeToAll, Keep, this)) {}
    ~LogCapture() { Log_DeleteSubscriber(m_id); }

    /// Waits for the log's worker to deliver such a record.
    bool Receives(int32_t publisher, int32_t level, const std::string& message) {
        return Eventually([&] {
            const std::lock_guard guard(m_lock);
            return m_records.contains({publisher, level, message});
        });
    }

private:
    static void Keep(void* user, LogDataMsg* record) {
        auto& self = *static_cast<LogCapture*>(user);
        const char* message = reinterpret_cast<const char*>(record) + offsetof(LogDataMsg, m_strings);
        const std::lock_guard guard(self.m_lock);
        self.m_records.emplace(record->m_publisherId, record->m_level, message);
    }

    std::mutex m_lock;
    std::set<std::tuple<int32_t, int32_t, std::string>> m_records;
    int32_t m_id;
};

}  // namespace kiv::test
