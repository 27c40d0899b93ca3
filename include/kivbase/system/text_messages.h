/// @file
/// Sending SMS and MMS messages. The desktop has no handler for either, so there every call answers false.
#pragma once

#include "kivbase/core/list.h"
#include "kivbase/text/ustring.h"

struct SMSMMSMsgInfo {
    KIVustring text;
    ListMgr<KIVustring> recipients;
};

class CKivSMSHandler : public KivHeapObject {
public:
    virtual ~CKivSMSHandler() = default;
    virtual bool CanSend() const = 0;
    virtual bool Send(const SMSMMSMsgInfo& message) = 0;
};

class CKivMMSHandler : public KivHeapObject {
public:
    virtual ~CKivMMSHandler() = default;
    virtual bool Send(SMSMMSMsgInfo& message) = 0;
};

/// The platform's handlers: null here.
KIVBASE_API CKivSMSHandler* CreateKivSMSHandler();
KIVBASE_API CKivMMSHandler* CreateKivMMSHandler();

KIVBASE_API bool SMS_CanSMS();

/// Refuses a message without a text or without a recipient.
KIVBASE_API bool SMS_SendSMSMessage(const SMSMMSMsgInfo& message);
KIVBASE_API bool MMS_SendMMSMessage(SMSMMSMsgInfo& message);
