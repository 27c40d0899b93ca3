#include "kivbase/messaging/log_queue.h"

#include <cstring>

namespace kiv {

LogMsgQueue::LogMsgQueue()
    : m_notice(eLogEventOverflow, nullptr, 0, eLogPublisherOverflow, eLogLevelOverflow, nullptr, 0) {
    m_notice.PackStrings("An overflow occurred.  At least one message was dropped.", "LOGMGR", "!OVERFLOW!",
                         "");
}

bool LogMsgQueue::TryPush(const LogDataHolder& holder) {
    const auto* bytes = reinterpret_cast<const char*>(&holder.Record());
    if (m_full || !m_bytes.Write({bytes, bytes + holder.MessageSize()})) return false;
    if (m_overflowPending) m_overflowPending = false;  // see `Pop`
    return true;
}

int32_t LogMsgQueue::Offer(const LogDataHolder& holder) {
    if (m_full) return kMarkedFull;
    if (TryPush(holder)) return holder.MessageSize();
    if (!m_overflowPending) {
        const uint64_t place = m_bytes.Written();
        m_full = m_overflowPending = true;  // first, so that taking the notice out is sure to clear it
        m_notices.Write({&place, 1});
    }
    return kNoRoom;
}

int32_t LogMsgQueue::Peek(LogDataMsg* buffer, int32_t size) const {
    if (IsEmpty() || !buffer || size <= 0) return 0;
    auto* bytes = reinterpret_cast<char*>(buffer);
    if (NoticeIsNext()) {
        size = std::min(size, m_notice.MessageSize());
        std::memcpy(bytes, &m_notice.Record(), size);
    } else {
        size = std::min(size, NextRecordSize());
        m_bytes.Peek({bytes, bytes + size});
    }
    return size;
}

void LogMsgQueue::Pop() {
    if (m_full) m_full = false;  // a needless store would take the cache line from the publishers
    if (NoticeIsNext()) {
        m_notices.Skip(1);
    } else if (!IsEmpty()) {
        m_bytes.Skip(NextRecordSize());
    }
}

bool LogMsgQueue::NoticeIsNext() const {
    if (m_notices.Count() == 0) return false;
    uint64_t place = 0;
    m_notices.Peek({&place, 1});
    return place == m_bytes.Taken();
}

int32_t LogMsgQueue::NextRecordSize() const {
    int32_t stringsLength = 0;
    m_bytes.Peek({reinterpret_cast<char*>(&stringsLength), sizeof stringsLength},
                 offsetof(LogDataMsg, m_stringsLength));
    return static_cast<int32_t>(sizeof(LogDataMsg)) + stringsLength;
}

}  // namespace kiv
