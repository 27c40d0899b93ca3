#include <cstdio>

#include "kivbase/messaging/log_manager.h"
#include "kivbase/messaging/log_queue.h"
#include "kivbase/messaging/log_table_access.h"
#include "kivbase/system/clock.h"

namespace {

constexpr const char* kUnknownName = "UNKNOWN";

/// How often a publisher that waits for room makes sure that the worker is still alive.
constexpr uint32_t kWorkerCheckMs = 100;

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
    {
        const kiv::LockGuard guard(m_queueLock);
        while (!m_queue->TryPush(holder)) {
            if (wait && AwaitRoom()) continue;
            result = m_queue->Offer(holder);
            break;
        }
    }
    SignalWork();
    return result;
}

bool CLogMgr::AwaitRoom() {
    if (kiv::os::OtherThreadsAreGone() && !m_workerStopped) {
        DrainIntoFiles();
        return true;
    }
    if (!WorkerWillRead()) return false;

    // Reset under the lock under which the worker sets it, so that no wake-up is lost.
    SignalSpace(false);
    UnlockMsgBuffer();
    SignalWork();
    m_space.WaitForEvent(kWorkerCheckMs);
    LockMsgBuffer();
    return true;
}

void CLogMgr::SignalSpace(bool set) {
    const kiv::LockGuard guard(m_queueLock);
    m_spaceSignalled = set;
    if (set) {
        m_space.SignalEvent();
    } else {
        m_space.ClearEvent();
    }
}
