/// @file
/// A lock that many threads may hold for reading, or one for writing.
#pragma once

#include <atomic>

#include "kivbase/core/semaphore.h"
#include "kivbase/core/vector.h"

/// Re-entrant: a reader may read again, and the writer may read or write again. A thread that holds only
/// read access must never ask to write; it would wait for itself. When both sides wait they take turns,
/// all the waiting readers at once and then one writer, so neither starves.
class KIVBASE_API SingleWriterMultiReader : public TCompactSync<critSec> {
public:
    SingleWriterMultiReader();

    /// Without `wait`, answers false instead of blocking.
    bool WaitToRead(bool wait = true) const;

    void WaitToWrite() const;

    /// Gives back one level of what this thread holds; nothing happens when it holds none.
    void Done() const;

    /// A hint for a reader that could go on for long. Takes no lock.
    bool IsWriterWaiting() const { return m_waitingWriters.load(std::memory_order_relaxed) > 0; }

private:
    bool IsOwner(uint32_t thread) const;
    void AddOwner(uint32_t thread) const;
    bool RemoveOwner(uint32_t thread) const;
    bool ChooseReaders() const;

    mutable TVector<uint32_t> m_owners;     ///< A thread id for each level that is held or waited for.
    mutable uint32_t m_unlistedOwners = 0;  ///< Levels for which that list had no memory.
    mutable std::atomic<uint32_t> m_writer{kKivNoThread};
    mutable TSem<critSec> m_readers;
    mutable std::atomic<int> m_waitingWriters{0};  ///< Polled, so kept apart from what every reader writes.
    mutable TSem<critSec> m_writers;
    mutable int m_active = 0;  ///< Read levels held, or minus the writer's levels.
    mutable int m_waitingReaders = 0;
    mutable bool m_readersTurn = true;
};

namespace kiv {

/// Holds one level of access for a scope.
template <bool Writes>
class [[nodiscard]] AccessGuard {
public:
    explicit AccessGuard(const SingleWriterMultiReader& lock) : m_lock(lock) {
        if constexpr (Writes) {
            m_lock.WaitToWrite();
        } else {
            m_lock.WaitToRead(true);
        }
    }
    ~AccessGuard() { m_lock.Done(); }
    AccessGuard(const AccessGuard&) = delete;
    AccessGuard& operator=(const AccessGuard&) = delete;

private:
    const SingleWriterMultiReader& m_lock;
};

using ReadGuard = AccessGuard<false>;
using WriteGuard = AccessGuard<true>;

}  // namespace kiv
