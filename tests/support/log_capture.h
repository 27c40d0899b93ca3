/// @file
/// Seeing what the libraries publish in the log.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "kivbase/messaging/log_functions.h"
#include "support/threads.h"

namespace kiv::test {

/// Subscribes to every publisher for as long as it lives. The log's worker also hands it records that were
/// published before it subscribed and not yet delivered, so it marks where its own time starts.
class LogCapture {
public:
    LogCapture() : m_id(Log_CreateSubscriber(kLogSubscribeToAll, Keep, this)) { Mark(kStartMarker); }
    ~LogCapture() { Log_DeleteSubscriber(m_id); }

    /// Waits for the log's worker to deliver such a record.
    bool Receives(int32_t publisher, int32_t level, const std::string& message) {
        return Eventually([&] {
            const std::lock_guard guard(m_lock);
            return std::ranges::find(m_records, Record{publisher, level, message}) != m_records.end();
        });
    }

    /// The messages of that publisher and level, in order, published after the capture began, once the worker
    /// has delivered all that this thread published before the call. Empty when the log does not deliver.
    std::vector<std::string> Delivered(int32_t publisher, int32_t level) {
        const std::string marker = "end of capture " + std::to_string(++m_markers);
        Mark(marker);
        if (!Receives(kMarkerPublisher, kMarkerLevel, marker)) return {};

        const std::lock_guard guard(m_lock);
        const Record start{kMarkerPublisher, kMarkerLevel, kStartMarker};
        std::vector<std::string> messages;
        for (auto record = std::ranges::find(m_records, start); record != m_records.end(); ++record) {
            const auto& [from, at, message] = *record;
            if (from == publisher && at == level) messages.push_back(message);
        }
        return messages;
    }

private:
    using Record = std::tuple<int32_t, int32_t, std::string>;
    static constexpr int32_t kMarkerPublisher = eLogPublisherGeneral;
    static constexpr int32_t kMarkerLevel = eLogLevelBrief;
    static constexpr char kStartMarker[] = "start of capture";

    static void Mark(const std::string& marker) {
        Log_Publish(kMarkerPublisher, kMarkerLevel, __FILE__, __LINE__, marker.c_str());
    }

    static void Keep(void* user, LogDataMsg* record) {
        auto& self = *static_cast<LogCapture*>(user);
        const char* message = reinterpret_cast<const char*>(record) + offsetof(LogDataMsg, m_strings);
        const std::lock_guard guard(self.m_lock);
        self.m_records.emplace_back(record->m_publisherId, record->m_level, message);
    }

    std::mutex m_lock;
    std::vector<Record> m_records;
    int m_markers = 0;
    int32_t m_id;
};

}  // namespace kiv::test
