/// @file
/// An activity that carries one of the host's user-interface messages.
#pragma once

#include "kivbase/messaging/activity.h"
#include "kivbase/messaging/ui_event.h"

/// How the sender of a message hears that it was dealt with.
struct MsgHandledParams {
    void (*m_function)(bool handled, void* userValue) = nullptr;
    void* m_userValue = nullptr;
};

class KIVBASE_API NavaroUIMsg : public CKivActivity {
public:
    /// The message starts with one reference, its creator's. `handled` is copied.
    explicit NavaroUIMsg(int32_t msg = 0, int32_t param = -1, KIV_POINT point = {}, int32_t extra = -1,
                         const MsgHandledParams* handled = nullptr);

    /// These copy the contents, but not the references, the completion or the completion callback.
    NavaroUIMsg(const NavaroUIMsg& other);
    NavaroUIMsg& operator=(const NavaroUIMsg& other);

    /// Tells the host's post-message handler when `handled`, then the sender, then a waiter.
    void Completed(bool handled) override;

    /// Passes the message to the host's user-message handler.
    void DoActivity() override;

    /// Calls the completion callback alone.
    void NotifySender(bool handled);

    /// Whether one message can stand for the other. That depends on the number and on the host's mouse and
    /// hardware state, and some messages do not even equal themselves.
    virtual bool operator==(const NavaroUIMsg& other) const;

    /// These order the classes of the numbers: 1 to 30, 31 to 61, 62 to 143, and all others.
    bool operator<(const NavaroUIMsg& other) const;
    bool operator>(const NavaroUIMsg& other) const;

    int32_t GetMsg() const { return m_contents.msg; }
    int32_t GetParam() const { return m_contents.param; }
    KIV_POINT GetPoint() const { return m_contents.point; }
    int32_t GetExtra() const { return m_contents.extra; }
    uint32_t GetCreationTick() const { return m_contents.creationTick; }

private:
    struct Contents {
        int32_t extra;
        uint32_t creationTick;
        int32_t msg;
        int32_t param;
        KIV_POINT point;
    };

    Contents m_contents;
    MsgHandledParams m_handled;
};
