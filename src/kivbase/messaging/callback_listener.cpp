#include "kivbase/messaging/callback_listener.h"

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/callback_manager.h"
#include "kivbase/messaging/listener_call.h"

namespace {

/// False for a listener without a mediator, and for a copy whose mediator leads to its source.
bool Withdraw(CallbackListener& listener) {
    CallbackListener::Mediator* mediator = listener.GetMediator();
    if (!mediator || !mediator->Disconnect(&listener)) return false;
    if (const auto manager = kiv::UseManager(&KIVUtilGlobals::GetCallbackMgr))
        manager->RemoveListener(&listener);
    return true;
}

}  // namespace

CallbackListener::CallbackListener(RegisterLater, const EMsgID* ids, int32_t count, int priority)
    : m_priority(priority) {
    SetLockable(new Mediator(this));
    if (!ids || count <= 0) return;
    m_ids.SetChunkSize(count);
    m_ids.Add(ids, count);
}

CallbackListener::CallbackListener(const EMsgID* ids, int32_t count, int priority)
    : CallbackListener(RegisterLater{}, ids, count, priority) {
    CallbackListener::Register();
}

CallbackListener::CallbackListener(EMsgID id, int priority) : CallbackListener(&id, 1, priority) {}

CallbackListener::CallbackListener(const TVector<EMsgID>& ids, int priority)
    : CallbackListener(ids.Data(), static_cast<int32_t>(ids.Count()), priority) {}

CallbackListener& CallbackListener::operator=(const CallbackListener& other) {
    if (this == &other) return *this;
    UnregisterAndWait();
    SetLockable(other.GetLockable());
    m_ids = other.m_ids;
    m_priority = other.m_priority;
    return *this;
}

CallbackListener::~CallbackListener() {
    UnregisterAndWait();
}

void CallbackListener::Register() {
    if (const auto manager = kiv::UseManager(&KIVUtilGlobals::GetCallbackMgr)) manager->AddListener(*this);
}

void CallbackListener::Unregister() {
    // Two listeners that unregister each other from their calls on two threads must not wait for each other.
    if (kiv::ListenerCall::AnyOnThisThread()) {
        Withdraw(*this);
    } else {
        UnregisterAndWait();
    }
}

void CallbackListener::UnregisterAndWait() {
    if (Withdraw(*this)) kiv::ListenerCall::WaitForOtherThreads(*GetMediator());
}

void CallbackListener::DoCallback(const CBMsgPlusData& msg) {
    OnCallback(msg.m_id, msg.m_data);
}

void CallbackListener::OnCallback(EMsgID, const CBDataBase*) {}

CallbackListener::Mediator* CallbackListener::GetMediator() const {
    return static_cast<Mediator*>(const_cast<CBaseLockable*>(GetLockable()));
}

int CallbackListener::CompareCallbackPriorities(const Mediator* const* a, const Mediator* const* b) {
    const CallbackListener* first = (*a)->GetListener();
    const CallbackListener* second = (*b)->GetListener();
    if (!first) return second ? 1 : 0;
    if (!second) return -1;
    return (first->m_priority > second->m_priority) - (first->m_priority < second->m_priority);
}

SimpleCallbackListener::SimpleCallbackListener(KivMessageFunction function, const EMsgID* ids, int32_t count)
    : CallbackListener(RegisterLater{}, ids, count, 0), m_function(function) {
    CallbackListener::Register();
}

SimpleCallbackListener::~SimpleCallbackListener() {
    UnregisterAndWait();
}

void SimpleCallbackListener::OnCallback(EMsgID id, const CBDataBase* data) {
    if (m_function) m_function(id, data);
}
