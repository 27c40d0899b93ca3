/// @file
/// The manager that delivers callback messages and keeps the host's hooks. `GetCallbackMgr` answers it.
#pragma once

#include <array>
#include <atomic>

#include "kivbase/core/holder.h"
#include "kivbase/core/list.h"
#include "kivbase/core/locks.h"
#include "kivbase/messaging/callback_listener.h"

class CKivUIActivity;
class NavaroUIMsg;

/// A dispatch to this many listeners allocates nothing. `EMsgOutOfMemory` reaches no more than these,
/// and neither does another message when there is no memory for a longer list.
inline constexpr uint32_t kKivListenersWithoutHeap = 64;

/// One list of mediators for each message number, and the lock that guards them all.
template <class Listener, class Message>
class TCallbackMgr : public TCompactSync<critSec> {
protected:
    using SlotList = TMediatorList<TCallbackMediator<Listener>>;

    /// Null for a number that is never delivered.
    SlotList* FindSlot(EMsgID id) { return id >= 0 && id < kKivMessageCount ? &m_slots[id] : nullptr; }

private:
    std::array<SlotList, kKivMessageCount> m_slots;
};

/// Any thread may call. The lock is held to change or copy a list, never while a listener or a hook runs.
class KIVBASE_API CallbackMgr : public TCallbackMgr<CallbackListener, CBMsgPlusData> {
public:
    using ActivityHook = void (*)(CKivUIActivity* activity);
    using MessageHandler = int (*)(const NavaroUIMsg& msg);

    CallbackMgr();
    ~CallbackMgr() override;

    /// Calls, on this thread, those listeners of `id` that are registered now and still are when their turn
    /// comes. `EMsgUIMessage` goes to the UI-message hook instead.
    void InvokeCallback(EMsgID id, const CBDataBase* data = nullptr);

    /// The same for a caller on a visit to `kivbase`, which ends before the first listener or hook runs:
    /// a teardown waits for the copy of the list, not for the listeners.
    void InvokeCallback(EMsgID id, const CBDataBase* data, StaticDataHolder::Visit& visit);

    /// Takes the listener out of every list for good, without waiting for its calls under way.
    void RemoveListener(CallbackListener* listener);

    /// Null `ids` are no numbers.
    void AddSimpleListener(KivMessageFunction function, const EMsgID* ids, int32_t count);

    /// Deletes the listener added last for `function`, once its calls on other threads have returned. When
    /// one of those waits in an unregistration itself, the last call to leave deletes it instead.
    void RemoveSimpleListener(KivMessageFunction function);

    /// The host's hooks; null clears one. The activity hook takes over one reference to its activity.
    void SetUIMsgCallback(KivMessageFunction hook) { m_uiMessageHook = hook; }
    void SetUIActivityCallback(ActivityHook hook) { m_activityHook = hook; }
    void SetUserMsgHandler(MessageHandler handler) { m_userMessageHandler = handler; }
    void SetPostMsgHandler(MessageHandler handler) { m_postMessageHandler = handler; }

    ActivityHook GetUIActivityCallback() const { return m_activityHook; }
    MessageHandler GetUserMsgHandler() const { return m_userMessageHandler; }
    MessageHandler GetPostMsgHandler() const { return m_postMessageHandler; }

private:
    friend class CallbackListener;

    void AddListener(const CallbackListener& listener);
    void Deliver(EMsgID id, const CBDataBase* data, StaticDataHolder::Visit* visit);
    void CallListeners(const SlotList& slot, const CBMsgPlusData& msg, StaticDataHolder::Visit* visit);
    SimpleCallbackListener* TakeSimpleListener(KivMessageFunction function);

    std::atomic<KivMessageFunction> m_uiMessageHook = nullptr;
    std::atomic<ActivityHook> m_activityHook = nullptr;
    std::atomic<MessageHandler> m_userMessageHandler = nullptr;
    std::atomic<MessageHandler> m_postMessageHandler = nullptr;
    ListMgr<SimpleCallbackListener> m_simpleListeners;
};
