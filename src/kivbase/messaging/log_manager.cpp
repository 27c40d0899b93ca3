// The manager's life and its worker. Publishing is in log_publishing.cpp, the tables in log_tables.cpp.
#include "kivbase/messaging/log_manager.h"

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/log_queue.h"
#include "kivbase/messaging/log_table_access.h"
#include "kivbase/os/process_exit.h"
#include "kivbase/os/thread.h"
#include "kivbase/system/clock.h"

namespace {

constexpr uint32_t kFlushIntervalMs = 300'000;
constexpr uint32_t kDrainPollMs = 1;
constexpr uint32_t kGatherMs = 1;

/// A pass of the worker's loop costs several system calls, so it delivers many records.
constexpr int kRecordsPerPass = 1024;

}  // namespace

CLogMgr::CLogMgr()
    : CWorkerThread("CLogMgr", kThreadPriorityNormal, kLibraryStackSize),
      m_queue(new kiv::LogMsgQueue),
      m_lastFlushTick(TIME_GetTickCount()) {
    AddPublisher(eLogPublisherGeneral, "GENERAL");
    Start(true);
}

CLogMgr::~CLogMgr() {
    AwaitDelivery();
    Stop(true);
    DrainIntoFiles();
}

void CLogMgr::AwaitDelivery() {
    Start(false);  // in case it was paused
    while (WorkerWillRead() && (!IsQueueEmpty() || m_deliveryIndex != kNoDelivery)) {
        kiv::os::SleepMs(kDrainPollMs);
    }
}

// The worker is paused, not stopped: a thread inside may still publish, and a thread that ends unjoined is a
// leak to the tools. Where an exit has killed it, there is nothing to pause. This thread then delivers the
// rest to the files itself and closes them, as the worker would.
void CLogMgr::WriteOut() {
    AwaitDelivery();
    if (!kiv::os::OtherThreadsAreGone()) Pause(true);
    if (m_workerStopped) return;
    DrainIntoFiles();
    CleanupSubscribers();
}

bool CLogMgr::IsWorker() const {
    return m_workerId.load(std::memory_order_relaxed) == GetThreadID();
}

bool CLogMgr::WorkerWillRead() const {
    return !m_workerStopped && !IsWorker() && IsRunning();
}

bool CLogMgr::IsQueueEmpty() const {
    const kiv::LockGuard guard(m_queueLock);
    return !m_queue || m_queue->IsEmpty();
}

// The teardown of `kivbase` admits this thread's visits: the log is among the last managers to go, and it
// stops this thread first.
bool CLogMgr::ThreadInit() {
    StaticDataHolder::MarkLibraryWorker(GetKIVUtilGlobals());
    m_workerId = GetThreadID();
    SignalSpace(true);
    return true;
}

bool CLogMgr::SignalWork() {
    if (!m_workSignalled && !m_workSignalled.exchange(true)) m_work.SignalEvent();
    return true;
}

bool CLogMgr::WaitForWork() {
    const auto untilFlush =
        static_cast<int32_t>(m_lastFlushTick + kFlushIntervalMs + 1 - TIME_GetTickCount());
    // Whatever is signalled before the flag is cleared is seen by the pass that follows.
    if (m_work.WaitForEvent(std::max(untilFlush, 0)) == kKivWaitSignalled) m_workSignalled = false;
    return true;
}

bool CLogMgr::ThreadDoWork() {
    {
        const kiv::ReadTables access(m_tableLock);
        m_workerHoldsTables = true;
        for (int delivered = 1; TakeDelivery(); ++delivered) {
            Deliver(Audience::Everyone);
            if (delivered == kRecordsPerPass || IsOwnerWaiting() || m_tableLock.IsWriterWaiting()) {
                SignalWork();
                break;
            }
        }
        m_workerHoldsTables = false;
    }
    FlushSubscribers();
    return true;
}

// Lets records gather, so that during a burst the publishers and the worker take turns by the half queue
// and not by the record.
void CLogMgr::Relinquish() {
    if (!m_queue || !m_queue->IsHalfFull()) m_halfFull.WaitForEvent(kGatherMs);
}

bool CLogMgr::ThreadCleanup() {
    m_workerStopped = true;
    SignalSpace(true);
    CleanupSubscribers();
    m_workerId = kKivNoThread;
    return true;
}

void CLogMgr::LockMsgBuffer() {
    m_readLock.Enter();
    m_queueLock.Enter();
}

void CLogMgr::UnlockMsgBuffer() {
    m_queueLock.Exit();
    m_readLock.Exit();
}

int32_t CLogMgr::ReadNextMessage(LogDataMsg* buffer, int32_t size) {
    if (!m_queue) return 0;
    const kiv::LockGuard reading(m_readLock);
    const kiv::LockGuard guard(m_queueLock);
    const int32_t copied = m_queue->Peek(buffer, size);
    m_queue->Pop();
    SignalSpace(true);
    return copied;
}

// The record is marked as under way before it leaves the queue, so there is no moment at which killing the
// worker loses it. At worst one line is written twice.
bool CLogMgr::TakeDelivery() {
    if (!m_queue) return false;
    bool taken = false;
    {
        const kiv::LockGuard guard(m_readLock);
        taken = m_queue->Peek(&m_delivery.Record(), LogDataHolder::kMaxRecordSize) > 0;
        if (taken) {
            m_deliveryIndex.store(0, std::memory_order_release);
            m_queue->Pop();
        }
    }
    if (!m_spaceSignalled && !m_queue->IsHalfFull()) SignalSpace(true);
    return taken;
}

void CLogMgr::Deliver(Audience audience) {
    LogDataMsg& record = m_delivery.Record();
    for (uint32_t index = m_deliveryIndex; index < m_subscribers.Count(); ++index) {
        LogSubscriber* subscriber = m_subscribers[index];
        const bool included = audience == Audience::Everyone || dynamic_cast<FileLogger*>(subscriber);
        if (included && subscriber->IsSubscribed(record.m_publisherId)) subscriber->LogHandler(&record);
        m_deliveryIndex.store(index + 1, std::memory_order_release);
    }
    m_deliveryIndex.store(kNoDelivery, std::memory_order_release);
}

// The host's callbacks are left out: by now the host has been taken down, or one of them is ending it.
void CLogMgr::DrainIntoFiles() {
    if (m_workerStopped) return;
    const kiv::ReadTables access(m_tableLock, IsWorker() && m_workerHoldsTables);
    do {
        Deliver(Audience::FileLoggers);
    } while (TakeDelivery());
}

void CLogMgr::NotifySubscribers(LogDataMsg* record) {
    const kiv::ReadTables access(m_tableLock);
    for (LogSubscriber* subscriber : m_subscribers) {
        if (subscriber->IsSubscribed(record->m_publisherId)) subscriber->LogHandler(record);
    }
}

void CLogMgr::FlushSubscribers() {
    const uint32_t now = TIME_GetTickCount();
    if (now - m_lastFlushTick <= kFlushIntervalMs) return;
    m_lastFlushTick = now;
    const kiv::ReadTables access(m_tableLock);
    m_workerHoldsTables = IsWorker();  // a subscriber's flush may end the process too
    for (LogSubscriber* subscriber : m_subscribers) subscriber->Flush();
    m_workerHoldsTables = false;
}

void CLogMgr::CleanupSubscribers() {
    const kiv::ChangeTables access(m_tableLock, IsWorker() && m_workerHoldsTables);
    for (LogSubscriber* subscriber : m_subscribers) subscriber->Cleanup();
}
