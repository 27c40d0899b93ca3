/// @file
/// The bounded queue between the publishers and the log worker.
#pragma once

#include "kivbase/core/heap.h"
#include "kivbase/messaging/log_data_holder.h"
#include "kivbase/messaging/ring.h"

namespace kiv {

/// Records lie back to back in a ring of bytes. Where some had to be dropped, a reader finds one overflow
/// notice in their place. One thread may write while another reads. It never allocates.
class LogMsgQueue : public KivHeapObject {
public:
    /// The answers of `Offer` for a record that was dropped.
    static constexpr int32_t kMarkedFull = 0;
    static constexpr int32_t kNoRoom = -1;

    LogMsgQueue();

    bool IsEmpty() const { return m_bytes.Count() == 0 && m_notices.Count() == 0; }

    /// Any thread may ask, as a hint.
    bool IsHalfFull() const { return m_bytes.Count() >= kByteCapacity / 2; }

    /// Queues the record if it can, and leaves no trace if it cannot.
    bool TryPush(const LogDataHolder& holder);

    /// Queues the record and answers its size, or drops it. The first drop since a record was queued leaves
    /// a notice, and marks the queue full until the next `Pop`.
    int32_t Offer(const LogDataHolder& holder);

    /// Copies at most `size` bytes of the next record and answers how many; 0 when there is none.
    int32_t Peek(LogDataMsg* buffer, int32_t size) const;

    /// Takes out the next record, if there is one. After a `Peek` that found none, one may have come.
    void Pop();

private:
    /// 16 KB, less the overflow notice and one byte.
    static constexpr size_t kByteCapacity = 16255;

    /// A record lies between any two notices.
    static constexpr size_t kNoticeCapacity = kByteCapacity / sizeof(LogDataMsg) + 1;

    bool NoticeIsNext() const;
    int32_t NextRecordSize() const;

    Ring<char, kByteCapacity> m_bytes;
    Ring<uint64_t, kNoticeCapacity> m_notices;  ///< For each, the bytes written before it.
    LogDataHolder m_notice;
    std::atomic<bool> m_full{false};
    bool m_overflowPending = false;
};

}  // namespace kiv
