/// @file
/// The log manager: publishers queue records, and its worker thread hands them to the subscribers.
#pragma once

#include <atomic>
#include <cstdarg>

#include "kivbase/core/list.h"
#include "kivbase/core/locks.h"
#include "kivbase/core/reader_writer_lock.h"
#include "kivbase/core/worker_thread.h"
#include "kivbase/messaging/file_logger.h"
#include "kivbase/messaging/log_data_holder.h"

namespace kiv {
class LogMsgQueue;
}

/// `GetLogMgr` answers the library's instance. Any thread may call any member, except that a subscriber's
/// callback must not create, delete, subscribe, unsubscribe or stop the worker: it would wait for itself.
///
/// To publish, call `LockTempBuffer`, `MakeString`, `Publish` and `UnlockTempBuffer`. None of them allocates.
/// Lock order: the scratch record, the tables, then the message buffer or a file logger.
class KIVBASE_API CLogMgr : public CWorkerThread {
public:
    /// Registers the publisher "GENERAL" and starts the worker.
    CLogMgr();

    /// Writes out what is queued first, unless the worker was stopped. When the process is ending and has
    /// already taken the worker away, the calling thread does that, for the file loggers only.
    ~CLogMgr() override;

    // Publishing

    /// The lock of the scratch record, in which a message is built. The worker has a record of its own.
    void LockTempBuffer();
    void UnlockTempBuffer();

    /// Formats as `printf` does into the scratch record, cutting at 511 characters, and answers the text.
    const char* MakeString(const char* format, ...);
    const char* MakeStringPtrs(const char* format, std::va_list values);

    char* StringWriteBuffer();
    int32_t StringWriteBufferSize() const { return LogDataMsg::kMaxStringsLength; }

    /// Queues a record with the first 511 characters of `message`, and answers its size. When the queue is
    /// full, `wait` blocks until there is room; it has no effect on the worker or once that has stopped.
    /// Otherwise the record is dropped and an overflow notice takes its place: the answer is then -1, or 0
    /// when nothing has been read since the drop that left the notice.
    int32_t Publish(int publisherId, int level, const char* sourceFile, int line, const char* message,
                    uint32_t threadId, bool wait);

    // The queue

    /// Takes the next record, copies at most `size` bytes of it, and answers how many; 0 when there is none.
    int32_t ReadNextMessage(LogDataMsg* buffer, int32_t size);

    /// Keeps both the publishers and the worker away from the queue.
    void LockMsgBuffer();
    void UnlockMsgBuffer();

    /// Sets or resets the event on which publishers wait for room.
    void SignalSpace(bool set);
    void WaitForSpace() { m_space.WaitForEvent(kKivWaitForever); }

    // Publishers. Here and below, a create function answers -1 when there is no memory.

    /// The id of the publisher with exactly this name, which is made if need be.
    int32_t CreatePublisher(const char* name);

    /// Subscriptions that name it stay.
    void DeletePublisher(int32_t id);

    /// Valid until that publisher is deleted. "UNKNOWN" when there is none.
    const char* GetPublisherName(int32_t id);

    const char* GetLoglevelName(int32_t level) const;

    /// The milliseconds since the publisher's previous record, which is now `now`; 0 when there is none.
    uint32_t GetPublisherTickDelta(int32_t id, uint32_t now);

    // Subscribers

    /// `subscription` is as for `LogSubscriber`.
    int32_t CreateSubscriber(int32_t subscription, LogCallback callback, void* user);

    /// Ends all its subscriptions; once this returns it is not called again. Its id stays usable.
    void DeleteSubscriber(int32_t id);

    /// Answers `publisherId`, even when nothing was added; -1 when there is no such subscriber.
    int32_t Subscribe(int32_t subscriberId, int32_t publisherId);

    /// A subscriber that took all keeps only the other publishers that are registered now. Answers -1.
    int32_t Unsubscribe(int32_t subscriberId, int32_t publisherId);

    int32_t CreateFileLogger(const char* name, int32_t subscription, int32_t maxLevel);

    /// Removes and destroys a subscriber of any kind.
    void DeleteFileLogger(int32_t subscriberId);

    /// Answers the id of the publisher `name`, whose records all go to "<name>.log". The publisher and the
    /// file logger are each made unless there is one of that name. -1 on the worker, a subscriber's thread.
    int32_t CreateDedicatedFileLogger(const char* name);

    /// Only forgets the pair: the publisher's records still reach the file.
    void DeleteDedicatedFileLogger(int32_t publisherId);

    // The worker's steps

    bool SignalWork() override;
    bool WaitForWork() override;
    bool ThreadDoWork() override;
    bool ThreadInit() override;
    bool ThreadCleanup() override;
    void Relinquish() override;

    void NotifySubscribers(LogDataMsg* record);

    /// Does nothing unless five minutes have passed since it last did.
    void FlushSubscribers();
    void CleanupSubscribers();

    void PlatformInit() {}
    void PlatformCleanup() { Stop(true); }

    /// For the process's exit: hands what is queued to the subscribers through the worker, pauses it, and
    /// then hands the rest to the file loggers on this thread and closes their files.
    void WriteOut();

private:
    friend class KIVUtilGlobals;

    enum class Audience { Everyone, FileLoggers };

    static constexpr uint32_t kNoDelivery = UINT32_MAX;

    bool IsWorker() const;

    /// Whether waiting for the worker can get this thread anywhere.
    bool WorkerWillRead() const;

    /// Returns when the subscribers have had all that is queued, or when the worker will not see to that.
    void AwaitDelivery();

    LogDataHolder& Scratch() { return IsWorker() ? m_workerScratch : m_scratch; }
    int32_t Enqueue(const LogDataHolder& holder, bool wait);
    bool IsQueueEmpty() const;

    /// Leaves the lock of the writing end for a while. False when no room will come.
    bool AwaitRoom();

    /// Moves the next record into `m_delivery`; false when there is none.
    bool TakeDelivery();
    void Deliver(Audience audience);

    /// Finishes the work of a worker that will not, unless that was stopped.
    void DrainIntoFiles();

    // The caller holds the tables.
    int32_t AddPublisher(int32_t id, const char* name);
    int32_t AddSubscriber(kiv::Owned<LogSubscriber> subscriber, int32_t subscription);
    LogPublisher* FindPublisher(int32_t id) const;
    LogSubscriber* FindSubscriber(int32_t id) const;
    LogSubscriber* FindFileLogger(const char* name) const;

    SingleWriterMultiReader m_tableLock;
    int32_t m_nextPublisherId = eLogPublisherFirstCreated;
    int32_t m_nextSubscriberId = 0;
    ListMgr<LogPublisher> m_publishers;
    ListMgr<LogSubscriber> m_subscribers;
    ListMgr<DedicatedFileLogger> m_dedicatedLoggers;

    critSec m_scratchLock;
    LogDataHolder m_scratch;

    critSec m_queueLock;            ///< For the queue's writing end.
    LogDataHolder m_workerScratch;  ///< Seldom used: here it keeps the lock off the next fields' cache line.
    kiv::Owned<kiv::LogMsgQueue> m_queue;

    /// Each flag mirrors the event before it, which spares a system call for nearly every record.
    event m_space{true, nullptr};
    std::atomic<bool> m_spaceSignalled{false};
    event m_work{false, nullptr};
    std::atomic<bool> m_workSignalled{false};

    event m_halfFull{false, nullptr};  ///< Ends the worker's rest between two passes.

    std::atomic<uint32_t> m_workerId{kKivNoThread};
    std::atomic<bool> m_workerStopped{false};
    /// The worker holds the reader side of the tables while it tells or flushes the subscribers, any of which
    /// may end the process: the exit's write-out on that thread then takes no lock of the tables again.
    std::atomic<bool> m_workerHoldsTables{false};
    std::atomic<uint32_t> m_lastFlushTick;

    /// For the queue's reading end, and taken first. With one lock for both ends, the worker and a busy
    /// publisher would spend most of their time passing it to and fro.
    critSec m_readLock;

    /// The record being handed out and the subscriber that it has got to, for `DrainIntoFiles` to go on from.
    LogDataHolder m_delivery;
    std::atomic<uint32_t> m_deliveryIndex{kNoDelivery};
};
