/*
 * Lets tests look at what the manager's worker has delivered without racing it. `AwaitDelivery`
 * sends a marker through the same queue as the messages and waits for it to arrive, and `Inbox`
 * does this before it hands over its records. The readers at the end turn log files into lines and
 * messages, and report a malformed file as a test failure instead of throwing.
 */
#include "log_support.h"

#include <gtest/gtest.h>

#include <future>

namespace kiv::test {
namespace {

constexpr int32_t kMarkerPublisher = 1'000'000;

}  // namespace

void AwaitDelivery(CLogMgr& manager) {
    // The promise lives on this stack and can be set just once, so one marker is sent per call and
    // the function must not leave before it has arrived. The worker has to be running, or the wait
    // does not end.
    std::promise<void> arrived;
    const auto note = [](void* user, LogDataMsg*) { static_cast<std::promise<void>*>(user)->set_value(); };
    const int32_t id = manager.CreateSubscriber(kMarkerPublisher, note, &arrived);
    Say(manager, kMarkerPublisher, "marker");
    arrived.get_future().wait();
    manager.DeleteFileLogger(id);
}

Inbox::Inbox(CLogMgr& manager, int32_t subscription) : m_manager(manager) {
    const auto keep = [](void* user, LogDataMsg* record) {
        auto& self = *static_cast<Inbox*>(user);
        const std::lock_guard guard(self.m_lock);
        // An inbox subscribed to everything is given the markers as well, and they must not show
        // up among a test's records. The record is copied because the inbox keeps it beyond the
        // callback.
        if (record->m_publisherId != kMarkerPublisher) self.m_records.emplace_back(*record);
    };
    m_id = manager.CreateSubscriber(subscription, keep, this);
}

std::vector<LogDataHolder> Inbox::TakeRecords() {
    // This must come before the lock: the worker needs `m_lock` to deliver, so waiting with it
    // held could block both threads.
    AwaitDelivery(m_manager);
    const std::lock_guard guard(m_lock);
    return std::exchange(m_records, {});
}

Lines Inbox::Take() {
    Lines messages;
    for (const LogDataHolder& record : TakeRecords()) messages.emplace_back(record.Message());
    return messages;
}

Lines ReadLines(const std::string& path) {
    const std::string text = ReadWholeFile(path);
    Lines lines;
    for (size_t start = 0, end = 0; start < text.size(); start = end + 2) {
        // Stopping at either character finds a lone CR or LF too, which the comparison then
        // rejects, as it does a last line without an end.
        end = text.find_first_of("\r\n", start);
        if (end == std::string::npos || text.compare(end, 2, "\r\n") != 0) {
            ADD_FAILURE() << "bad end of line " << lines.size() + 1 << " of " << path;
            break;
        }
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

Lines ReadMessages(const std::string& path) {
    // 47 characters of time, tick and delta, then two columns of 14 for publisher and level.
    constexpr size_t kQuoteAt = 75;
    const Lines lines = ReadLines(path);
    // The search runs backwards, so after several headers in one file only the messages behind the
    // last count.
    const auto rule = std::find(lines.rbegin(), lines.rend(), std::string(80, '+'));
    if (rule == lines.rend()) {
        ADD_FAILURE() << "no header in " << path;
        return {};
    }
    Lines messages;
    // `base()` is already the line after the rule, and one more is skipped with it.
    for (auto line = rule.base() + 1; line < lines.end(); ++line) {
        const size_t end = line->find("\" (@ ");
        if (line->find('"') != kQuoteAt || end == std::string::npos || line->back() != ')') {
            ADD_FAILURE() << "torn line: " << *line;
            break;
        }
        messages.push_back(line->substr(kQuoteAt + 1, end - kQuoteAt - 1));
    }
    return messages;
}

Lines Numbers(int count) {
    Lines numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(std::to_string(i));
    return numbers;
}

}  // namespace kiv::test
