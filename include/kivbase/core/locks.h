/// @file
/// Locks and events, and the bases that make a class lockable.
///
/// Every lock is re-entrant: a thread must leave as often as it entered. None is copied or assigned.
#pragma once

#include "kivbase/core/heap.h"

/// A critical section: the lock to use within one process.
class KIVBASE_API critSec {
public:
    critSec();
    ~critSec();
    critSec(const critSec&) = delete;
    critSec& operator=(const critSec&) = delete;

    void Enter() const;
    bool TryLock() const;
    void Exit() const;

private:
    alignas(void*) mutable unsigned char m_section[48];
};

/// A mutex, shared with every process that gives the same UTF-8 name.
class KIVBASE_API mutex {
public:
    explicit mutex(const char* name = nullptr);
    ~mutex();
    mutex(const mutex&) = delete;
    mutex& operator=(const mutex&) = delete;

    /// Also takes a mutex whose owner ended without releasing it.
    void Enter() const;

    /// Never blocks. Answers false for an abandoned mutex, and leaves it free.
    bool TryLock() const;

    void Exit() const;

private:
    void* m_handle;
};

/// The lock that excludes nobody, for objects that stay on one thread.
class nullSync {
public:
    void Enter() const {}
    bool TryLock() const { return true; }
    void Exit() const {}
};

/// An event, not set at first, shared with every process that gives the same UTF-8 name.
/// Unless it is `manualReset`, the wait that it ends resets it.
class KIVBASE_API event {
public:
    explicit event(bool manualReset = true, const char* name = nullptr);
    ~event();
    event(const event&) = delete;
    event& operator=(const event&) = delete;

    /// 1 when the event is set within `ms` (`kKivWaitForever`: no limit), 0 when not, -1 on failure.
    int WaitForEvent(uint32_t ms) const;

    /// Sets the event, whatever the argument.
    void SignalEvent(bool = true);

    void ClearEvent();

    /// On Windows, the `HANDLE`, for the system's own waits. It stays this object's.
    void* Handle() const { return m_handle; }

private:
    void* m_handle;
};

/// The interface of a lockable object.
class KIVBASE_API CBaseSync : public KivHeapObject {
public:
    CBaseSync() = default;
    virtual ~CBaseSync();
    CBaseSync(const CBaseSync&) = delete;
    CBaseSync& operator=(const CBaseSync&) = delete;

    virtual void Enter() const = 0;
    virtual bool TryLock() const = 0;
    virtual void Exit() const = 0;

    void Lock() const { Enter(); }
    void Unlock() const { Exit(); }
};

/// Makes a class lockable by a `critSec`, a `mutex` or a `nullSync` that it holds inline.
template <class L>
class TCompactSync : public CBaseSync {
public:
    void Enter() const override { m_lock.Enter(); }
    bool TryLock() const override { return m_lock.TryLock(); }
    void Exit() const override { m_lock.Exit(); }

private:
    L m_lock;
};

/// The kind of a lock that is chosen at run time. Any other value means a critical section.
enum tstype : int32_t {
    kSyncNone = 0,
    kSyncCritSec = 1,
    kSyncMutex = 2,
};

/// Makes a class lockable by a lock of a kind chosen at run time. Only a mutex needs memory; should there
/// be none (the application is quitting then), it behaves as `kSyncNone`.
class KIVBASE_API CCustomSync : public CBaseSync {
public:
    explicit CCustomSync(tstype kind = kSyncCritSec);
    ~CCustomSync() override;

    void Enter() const override {
        if (m_lock) m_lock->Enter();
    }
    bool TryLock() const override { return !m_lock || m_lock->TryLock(); }
    void Exit() const override {
        if (m_lock) m_lock->Exit();
    }

private:
    TCompactSync<critSec> m_section;  ///< Inline, so that the out-of-memory handler can make a locked pool.
    kiv::Owned<TCompactSync<mutex>> m_mutex;
    const CBaseSync* m_lock = nullptr;  ///< The one of them that is in use, if any.
};

namespace kiv {

/// Holds anything with `Enter` and `Exit` for a scope.
template <class L>
class [[nodiscard]] LockGuard {
public:
    explicit LockGuard(const L& lock) : m_lock(lock) { m_lock.Enter(); }
    ~LockGuard() { m_lock.Exit(); }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    const L& m_lock;
};

}  // namespace kiv
