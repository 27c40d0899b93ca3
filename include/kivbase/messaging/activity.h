/// @file
/// A piece of work that one thread hands to another and may wait for.
#pragma once

#include "kivbase/core/lockable.h"
#include "kivbase/core/locks.h"

/// Whoever runs an activity calls `DoActivity`, then `Completed`, and then releases its reference.
class KIVBASE_API CKivActivity : public TLockable<critSec> {
public:
    explicit CKivActivity(KivLong initialRefs = 1);

    /// Releases one waiter, now or when it comes.
    virtual void Completed(bool handled);

    /// Answers `kKivWaitSignalled`, `kKivWaitTimedOut` or `kKivWaitFailed`.
    virtual int WaitForCompletion(KivULong ms);

    virtual void DoActivity() = 0;

private:
    event m_completed;
};
