#include "kivbase/system/text_messages.h"

#include <algorithm>

#include "kivbase/core/util_globals.h"

CKivSMSHandler* CreateKivSMSHandler() {
    return nullptr;
}

CKivMMSHandler* CreateKivMMSHandler() {
    return nullptr;
}

bool SMS_CanSMS() {
    const CKivSMSHandler* handler = GetSMSHandler();
    return handler && handler->CanSend();
}

bool SMS_SendSMSMessage(const SMSMMSMsgInfo& message) {
    CKivSMSHandler* handler = GetSMSHandler();
    if (!handler || !handler->CanSend() || message.text.empty()) return false;
    const auto isNamed = [](const KIVustring* recipient) { return recipient && !recipient->empty(); };
    return std::any_of(message.recipients.begin(), message.recipients.end(), isNamed) &&
           handler->Send(message);
}

bool MMS_SendMMSMessage(SMSMMSMsgInfo& message) {
    CKivMMSHandler* handler = GetMMSHandler();
    return handler && handler->Send(message);
}
