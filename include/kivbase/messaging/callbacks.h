/// @file
/// Sending callback messages, and receiving them with a plain function.
///
/// Any thread may call these. They set `kivbase` up, and do nothing once its teardown has begun. A teardown
/// waits for their use of the manager, not for the listeners that they call.
#pragma once

#include "kivbase/messaging/message_id.h"

/// Calls the listeners of `id` on this thread, in priority order. Their answers are in `data` afterwards.
KIVBASE_API void DKIV_InvokeCallback(EMsgID id, const CBDataBase* data = nullptr);

/// Has `function` called, with priority 0, for one number or for each of `count` numbers.
KIVBASE_API void DKIV_RegisterCallbackListener(KivMessageFunction function, EMsgID id);
KIVBASE_API void DKIV_RegisterCallbackListener(KivMessageFunction function, const EMsgID* ids, int32_t count);

/// Undoes the latest registration of `function`, and waits for its calls on other threads to return, unless
/// one of them waits in an unregistration itself: two functions that unregister each other from their calls
/// on two threads would wait for ever. It then returns at once, and such a call may still be running.
KIVBASE_API void DKIV_UnRegisterCallbackListener(KivMessageFunction function);
