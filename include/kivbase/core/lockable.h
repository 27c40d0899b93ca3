/// @file
/// Objects that count their owners and delete themselves when the last one lets go.
#pragma once

#include <atomic>

#include "kivbase/core/locks.h"

/// The interface of a reference-counted object. Both calls answer the new count, on any thread.
class KIVBASE_API CBaseLockable : public KivHeapObject {
public:
    virtual ~CBaseLockable();

    virtual KivLong Ref() const = 0;

    /// Deletes the object when the count reaches 0.
    virtual KivLong Unref() = 0;
};

/// A lock for the derived class's own data, and a count that needs no lock.
template <class L>
class TRefCount : public TCompactSync<L> {
protected:
    explicit TRefCount(KivLong count) : m_refCount(count) {}

    mutable std::atomic<KivLong> m_refCount;
};

/// An object built with one reference is its creator's until the creator calls `Unref`.
template <class L = critSec>
class TLockable : public CBaseLockable, public TRefCount<L> {
public:
    explicit TLockable(KivLong initialRefs = 0) : TRefCount<L>(initialRefs) {}

    /// A copy has a lock of its own and no references.
    TLockable(const TLockable&) : TLockable(0) {}
    TLockable& operator=(const TLockable&) = delete;

    KivLong Ref() const override { return ++this->m_refCount; }

    KivLong Unref() override {
        const KivLong left = --this->m_refCount;
        if (left == 0) delete this;
        return left;
    }
};

/// Holds one reference on an object, or nothing. One `TLocker` is for one thread at a time.
template <class T>
class TLocker {
public:
    TLocker() = default;
    explicit TLocker(const T* object) { SetLockable(object); }
    TLocker(const TLocker& other) : TLocker(other.m_object) {}
    virtual ~TLocker() { SetLockable(nullptr); }

    TLocker& operator=(const TLocker& other) {
        if (this != &other) SetLockable(other.m_object);
        return *this;
    }

    /// Takes a reference on `object` before it releases the one it held.
    void SetLockable(const T* object) {
        if (object) object->Ref();
        if (const T* previous = std::exchange(m_object, object)) const_cast<T*>(previous)->Unref();
    }

    const T* GetLockable() const { return m_object; }

private:
    const T* m_object = nullptr;
};
