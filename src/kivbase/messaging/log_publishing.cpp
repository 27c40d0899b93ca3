#include <cstdio>

#include "kivbase/messaging/log_manager.h"
#include "kivbase/messaging/log_queue.h"
#include "kivbase/messaging/log_table_access.h"
#include "kivbase/system/clock.h"

namespace {

constexpr const char* kUnknownName = "UNKNOWN";

/// The worker wakes a waiting publisher only when half of the queue is free. So that a slow or a dead worker
/// does not hold it up, the publisher also looks for itself this often.
constexpr uint32_t kRoomPollMs = 10;

}  // namespace

// The worker never takes the scratch lock: its holder may be waiting for the worker to make room.
void CLogMgr::LockTempBuffer() {
    if (!IsWorker()) m_scratchLock.Enter();
}

void CLogMgr::UnlockTempBuffer() {
    if (!IsWorker()) m_scratchLock.Exit();
}

char* CLogMgr::StringWriteBuffer() {
    return Scratch().StringArea();
}

const char* CLogMgr::MakeString(const char* format, ...) {
    std::va_list values;
    va_start(values, format);
    const char* text = MakeStringPtrs(format, values);
    va_end(values);
    return text;
}

const char* CLogMgr::MakeStringPtrs(const char* format, std::va_list values) {
    char* text = StringWriteBuffer();
    if (!format || std::vsnprintf(text, StringWriteBufferSize(), format, values) < 0) text[0] = '\0';
    return text;
}

const char* CLogMgr::GetLoglevelName(int32_t level) const {
    constexpr std::array kNames{"OVERFLOW", "STATUS", "ERROR", "WARNING", "BRIEF", "INFO"};
    return static_cast<uint32_t>(level) < kNames.size() ? kNames[level] : kUnknownName;
}

const char* CLogMgr::GetPublisherName(int32_t id) {
    const kiv::ReadTables access(m_tableLock);
    const LogPublisher* publisher = FindPublisher(id);
    return publisher ? publisher->Name() : kUnknownName;
}

uint32_t CLogMgr::GetPublisherTickDelta(int32_t id, uint32_t now) {
    const kiv::ReadTables access(m_tableLock);
    LogPublisher* publisher = FindPublisher(id);
    return publisher ? publisher->TakeTickDelta(now) : 0;
}

int32_t CLogMgr::Publish(int publisherId, int level, const char* sourceFile, int line, const char* message,
                         uint32_t threadId, bool wait) {
    LogDataHolder& holder = Scratch();
    LogDataMsg& record = holder.Record();
    record.m_kind = eLogEventMessage;
    record.m_threadId = threadId;
    record.m_publisherId = publisherId;
    record.m_level = level;
    record.m_line = line;
    record.m_tick = TIME_GetTickCount();
    TIME_GetLocalTime(&record.m_time);
    {
        // Held until the name is copied, because another thread may delete its publisher.
        const kiv::ReadTables access(m_tableLock);
        LogPublisher* publisher = FindPublisher(publisherId);
        record.m_tickDelta = publisher ? publisher->TakeTickDelta(record.m_tick) : 0;
        holder.PackStrings(holder.CutMessage(message), publisher ? publisher->Name() : kUnknownName,
                           GetLoglevelName(level), sourceFile);
    }
    return m_queue ? Enqueue(holder, wait) : kiv::LogMsgQueue::kNoRoom;
}

int32_t CLogMgr::Enqueue(const LogDataHolder& holder, bool wait) {
    int32_t result = holder.MessageSize();
    bool reachedHalf = false;
    {
        const kiv::LockGuard guard(m_queueLock);
        const bool wasHalfFull = m_queue->IsHalfFull();
        while (!m_queue->TryPush(holder)) {
            if (wait && AwaitRoom()) continue;
            result = m_queue->Offer(holder);
            break;
        }
        reachedHalf = !wasHalfFull && m_queue->IsHalfFull();
    }
    SignalWork();
    if (reachedHalf) m_halfFull.SignalEvent();
    return result;
}

bool CLogMgr::AwaitRoom() {
    if (kiv::os::OtherThreadsAreGone() && !m_workerStopped) {
        DrainIntoFiles();
        return true;
    }
    if (!WorkerWillRead()) return false;

    // Reset before the signal, so that a pass of the worker comes after it.
    SignalSpace(false);
    m_queueLock.Exit();
    SignalWork();
    m_space.WaitForEvent(kRoomPollMs);
    m_queueLock.Enter();
    return true;
}

void CLogMgr::SignalSpace(bool set) {
    // In this order, a race can leave the flag clear beside a set event, but never the reverse.
    if (set) {
        m_spaceSignalled = true;
        m_space.SignalEvent();
    } else {
        m_space.ClearEvent();
        m_spaceSignalled = false;
    }
}
