#include "kivbase/messaging/callbacks.h"

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/callback_manager.h"

void DKIV_InvokeCallback(EMsgID id, const CBDataBase* data) {
    if (auto manager = kiv::UseManager(&KIVUtilGlobals::GetCallbackMgr)) {
        manager->InvokeCallback(id, data, manager.Visit());
    }
}

void DKIV_RegisterCallbackListener(KivMessageFunction function, EMsgID id) {
    DKIV_RegisterCallbackListener(function, &id, 1);
}

void DKIV_RegisterCallbackListener(KivMessageFunction function, const EMsgID* ids, int32_t count) {
    if (const auto manager = kiv::UseManager(&KIVUtilGlobals::GetCallbackMgr)) {
        manager->AddSimpleListener(function, ids, count);
    }
}

void DKIV_UnRegisterCallbackListener(KivMessageFunction function) {
    if (const auto manager = kiv::UseManager(&KIVUtilGlobals::GetCallbackMgr))
        manager->RemoveSimpleListener(function);
}
