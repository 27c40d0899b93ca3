#include "kivbase/messaging/callback_manager.h"

#include <algorithm>
#include <span>

#include "kivbase/messaging/listener_call.h"

namespace {

using Mediator = CallbackListener::Mediator;

constexpr uint32_t kSimpleListenerChunk = 20;

/// Moves the last entry forward to its place. Unlike a general sort, this keeps the live entries in order
/// even when a listener disconnects meanwhile, which it does without the lock.
void SortInLast(TVector<Mediator*>& slot) {
    for (Mediator** entry = slot.end() - 1; entry != slot.begin(); --entry) {
        if (CallbackListener::CompareCallbackPriorities(entry - 1, entry) <= 0) break;
        std::iter_swap(entry - 1, entry);
    }
}

}  // namespace

CallbackMgr::CallbackMgr() : m_simpleListeners(kSimpleListenerChunk, true) {}

CallbackMgr::~CallbackMgr() {
    // They unregister, so they go while the manager is whole.
    m_simpleListeners.Empty();
}

void CallbackMgr::InvokeCallback(EMsgID id, const CBDataBase* data) {
    Deliver(id, data, nullptr);
}

void CallbackMgr::InvokeCallback(EMsgID id, const CBDataBase* data, StaticDataHolder::Visit& visit) {
    Deliver(id, data, &visit);
}

void CallbackMgr::Deliver(EMsgID id, const CBDataBase* data, StaticDataHolder::Visit* visit) {
    if (id == EMsgUIMessage) {
        const KivMessageFunction hook = m_uiMessageHook;
        if (visit) visit->End();
        if (hook) hook(id, data);
    } else if (const SlotList* slot = FindSlot(id)) {
        CallListeners(*slot, {id, data}, visit);
    } else if (visit) {
        visit->End();
    }
}

void CallbackMgr::CallListeners(const SlotList& slot, const CBMsgPlusData& msg,
                                StaticDataHolder::Visit* visit) {
    std::array<Mediator*, kKivListenersWithoutHeap> onStack;
    kiv::HeapArray<Mediator*> onHeap;
    std::span<Mediator*> copy = onStack;
    {
        const kiv::LockGuard guard(*this);
        if (const uint32_t count = slot.Count(); count > copy.size() && msg.m_id != EMsgOutOfMemory) {
            onHeap = kiv::AllocateArray<Mediator*>(count);
            if (onHeap) copy = {onHeap.get(), count};
        }
        // Counted again: the out-of-memory handler may have run listeners that changed the list.
        copy = copy.first(std::min<size_t>(copy.size(), slot.Count()));
        std::copy_n(slot.begin(), copy.size(), copy.begin());
        for (const Mediator* mediator : copy) mediator->Ref();
    }
    if (visit) visit->End();  // the copy and the mediators no longer need the manager
    for (Mediator* mediator : copy) {
        const kiv::ListenerCall call(*mediator);
        if (call.Listener()) call.Listener()->DoCallback(msg);
    }
    for (Mediator* mediator : copy) mediator->Unref();
}

void CallbackMgr::AddListener(const CallbackListener& listener) {
    Mediator* mediator = listener.GetMediator();
    if (!mediator) return;
    const kiv::LockGuard guard(*this);
    for (const EMsgID id : listener.m_ids) {
        SlotList* slot = FindSlot(id);
        if (slot && slot->Add(*mediator) > 0) SortInLast(*slot);
    }
}

void CallbackMgr::RemoveListener(CallbackListener* listener) {
    Mediator* mediator = listener ? listener->GetMediator() : nullptr;
    if (!mediator || !mediator->Disconnect(listener)) return;
    const kiv::LockGuard guard(*this);
    for (const EMsgID id : listener->m_ids) {
        SlotList* slot = FindSlot(id);
        while (slot && slot->DeleteAt(slot->FindR(mediator))) mediator->Unref();
    }
}

void CallbackMgr::AddSimpleListener(KivMessageFunction function, const EMsgID* ids, int32_t count) {
    auto* listener = new SimpleCallbackListener(function, ids, count);
    if (!listener) return;
    {
        const kiv::LockGuard guard(*this);
        if (m_simpleListeners.Adopt(listener) > 0) return;
    }
    delete listener;
}

void CallbackMgr::RemoveSimpleListener(KivMessageFunction function) {
    // Deleted outside the lock, since that may wait for calls that need it.
    if (SimpleCallbackListener* listener = TakeSimpleListener(function)) {
        RemoveListener(listener);
        kiv::ListenerCall::DeleteWhenUnused(*listener);
    }
}

SimpleCallbackListener* CallbackMgr::TakeSimpleListener(KivMessageFunction function) {
    const kiv::LockGuard guard(*this);
    for (uint32_t i = m_simpleListeners.Count(); i-- > 0;) {
        SimpleCallbackListener* listener = m_simpleListeners[i];
        if (listener && listener->GetFunction() == function) {
            m_simpleListeners.DeleteAt(i);
            return listener;
        }
    }
    return nullptr;
}
