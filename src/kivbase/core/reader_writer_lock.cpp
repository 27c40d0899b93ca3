#include "kivbase/core/reader_writer_lock.h"

#include "kivbase/os/thread.h"

namespace {

/// Enough that taking the lock does not allocate in an ordinary process.
constexpr uint32_t kUsualOwners = 32;

}  // namespace

SingleWriterMultiReader::SingleWriterMultiReader() {
    // The out-of-memory handler's listeners may log, and so come back to this very lock.
    m_owners.SetPrivate(true);
    m_owners.SetSize(kUsualOwners);
}

bool SingleWriterMultiReader::WaitToRead(bool wait) const {
    const uint32_t thread = kiv::os::CurrentThreadId();
    {
        const kiv::LockGuard guard(*this);
        const bool admitted = (m_active >= 0 && m_waitingWriters == 0) || IsOwner(thread);
        if (!admitted && !wait) return false;
        AddOwner(thread);
        if (admitted) {
            m_active += m_active < 0 ? -1 : 1;
            return true;
        }
        ++m_waitingReaders;
    }
    m_readers.Wait();  // whoever posts has counted us as active
    return true;
}

void SingleWriterMultiReader::WaitToWrite() const {
    const uint32_t thread = kiv::os::CurrentThreadId();
    {
        const kiv::LockGuard guard(*this);
        const bool admitted = m_active == 0 || (m_active < 0 && IsOwner(thread));
        AddOwner(thread);
        if (admitted) {
            --m_active;
            m_writer = thread;
            return;
        }
        ++m_waitingWriters;
    }
    m_writers.Wait();
    m_writer = thread;
}

void SingleWriterMultiReader::Done() const {
    const uint32_t thread = kiv::os::CurrentThreadId();
    int admitted = 0;
    {
        const kiv::LockGuard guard(*this);
        if (m_active == 0 || !RemoveOwner(thread)) return;
        m_active += m_active < 0 ? 1 : -1;
        if (m_active != 0) return;
        m_writer = kKivNoThread;
        if (m_waitingReaders == 0 && m_waitingWriters == 0) return;

        if (ChooseReaders()) {
            m_active = std::exchange(m_waitingReaders, 0);
        } else {
            --m_waitingWriters;
            m_active = -1;
        }
        admitted = m_active;
    }
    if (admitted > 0) {
        m_readers.Post(static_cast<uint32_t>(admitted));
    } else {
        m_writers.Post(1);
    }
}

bool SingleWriterMultiReader::ChooseReaders() const {
    const bool bothWait = m_waitingReaders > 0 && m_waitingWriters > 0;
    m_readersTurn = bothWait ? !m_readersTurn : m_waitingReaders > 0;
    return m_readersTurn;
}

/// While a reader is unlisted, anyone may be that reader: a waiting writer is late, but nobody is stuck.
bool SingleWriterMultiReader::IsOwner(uint32_t thread) const {
    if (m_active < 0) return thread == m_writer;
    return m_unlistedOwners > 0 || m_owners.FindR(thread) != kKivNotFound;
}

void SingleWriterMultiReader::AddOwner(uint32_t thread) const {
    if (m_owners.Add(thread) < 0) ++m_unlistedOwners;
}

bool SingleWriterMultiReader::RemoveOwner(uint32_t thread) const {
    if (m_owners.DeleteAt(m_owners.FindR(thread))) return true;
    if (m_unlistedOwners == 0) return false;
    --m_unlistedOwners;
    return true;
}
