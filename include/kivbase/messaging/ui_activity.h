/// @file
/// Named activities, and handing them to the host's user-interface thread.
#pragma once

#include "kivbase/messaging/ui_message.h"

/// The message number of every `CKivUIActivity`.
inline constexpr int32_t kKivUIActivityMsg = 64;

class KIVBASE_API CKivUIActivity : public NavaroUIMsg {
public:
    /// True for another `CKivUIActivity` of the same name; case counts.
    bool operator==(const NavaroUIMsg& other) const override;

    /// Never null.
    const char* GetName() const { return m_name; }

    /// Advice for the host; scheduling ignores it.
    bool AllowSynchronous() const { return m_allowSynchronous; }

protected:
    /// `name` is not copied and must outlive the activity and its copies.
    CKivUIActivity(const char* name, bool allowSynchronous);

private:
    const char* m_name;
    bool m_allowSynchronous;
};

/// Gives the activity, with the caller's reference, to the host's UI-activity hook. Answers 1, or when
/// `synchronous` what `WaitForCompletion(timeoutMs)` answers.
///
/// Answers -1 when there is no hook, and releases the activity. Also answers -1 for null and after teardown,
/// but then the reference is still the caller's.
KIVBASE_API int ScheduleUIActivity(CKivUIActivity* activity, bool synchronous, uint32_t timeoutMs);
