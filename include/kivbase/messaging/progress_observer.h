/// @file
/// The two ways to watch a long operation: an observer of its record, or a plain host function.
#pragma once

#include "kivbase/core/heap.h"

/// What changed. The comments give the value or text that the host function gets with each code.
enum ProgressBarMsg : int32_t {
    PBMsgStep = 0,           ///< The steps taken.
    PBMsgSetNumSteps = 1,    ///< The new number of steps.
    PBMsgDecNumSteps = 2,    ///< The steps taken away.
    PBMsgLine1 = 3,          ///< The line, never null.
    PBMsgLine2 = 4,          ///< The line, never null.
    PBMsgLine3 = 5,          ///< The line, never null.
    PBMsgQueryCancel = 6,    ///< To the host function only, which answers non-zero for "cancelled".
    PBMsgIncNumSteps = 7,    ///< The steps added.
    PBMsgResetPosition = 8,  ///< The position asked for.
    PBMsgValue1 = 9,         ///< The value.
    PBMsgValue2 = 10,        ///< The value.
    PBMsgCancel = 12,
    PBMsgClose = 13,  ///< The number of steps.
};

/// Called on the operation's thread with no lock held; `code` is a `ProgressBarMsg` and `text` lasts only
/// for the call. The answer counts for `PBMsgQueryCancel` alone.
using KivProgressFunction = KivLong (*)(int code, int value, const char* text);

/// Called on the thread that made the change, under the one lock of all progress records. An observer may
/// use progress handles, but must not wait for another thread that does.
class ProgressObserver : public KivHeapObject {
public:
    virtual ~ProgressObserver() = default;

    virtual void OnProgressChanged(ProgressBarMsg msg) = 0;

    /// Show the present state now.
    virtual void ForceUpdate() = 0;
};
