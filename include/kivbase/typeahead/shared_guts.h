/// @file
/// A counted body, and the value that shares it with its copies.
#pragma once

#include "kivbase/core/lockable.h"

/// Starts with no references, also as a copy, and is deleted by the last `Unref`.
class SharedGuts : public TLockable<critSec> {
public:
    int32_t GetRefCount() const { return m_refCount; }
};

/// Holds one reference to a `T`, a `SharedGuts`. Without memory for a new body it holds none.
template <class T>
class SharedGutsHolder {
public:
    SharedGutsHolder() : m_guts(new T) {}
    explicit SharedGutsHolder(T* guts) : m_guts(guts) {}

    T* GetGuts() const { return const_cast<T*>(m_guts.GetLockable()); }
    void SetGuts(T* guts) { m_guts.SetLockable(guts); }

    /// Replaces a body that has other holders by a copy.
    void Unshare() {
        const T* guts = GetGuts();
        if (!guts || guts->GetRefCount() <= 1) return;
        if (T* copy = new T(*guts)) SetGuts(copy);
    }

private:
    TLocker<T> m_guts;
};
