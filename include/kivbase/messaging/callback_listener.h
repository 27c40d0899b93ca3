/// @file
/// The base of objects that receive callback messages.
#pragma once

#include "kivbase/core/lockable.h"
#include "kivbase/core/vector.h"
#include "kivbase/messaging/callback_mediator.h"
#include "kivbase/messaging/message_id.h"

struct CBMsgPlusData {
    EMsgID m_id;
    const CBDataBase* m_data;  ///< May be null.
};

/// A receiver of `Message`s; the object that it holds is its mediator.
template <class Message>
class TCallbackListener : public TLocker<CBaseLockable>, public KivHeapObject {
public:
    virtual void Register() = 0;
    virtual void Unregister() = 0;
    virtual void DoCallback(const Message&) {}
};

/// Receives the messages of chosen numbers, on the sender's thread and with no lock of the manager held.
/// The smallest priority is called first. Numbers outside 0 to 202 are skipped. A teardown ends the
/// registration; `Register` renews it after a new set-up.
///
/// The public constructors register before a derived class's part exists, and this destructor unregisters
/// after that part is gone. Where other threads may send meanwhile, construct with `RegisterLater`, end the
/// constructor with `Register`, and begin the destructor with `UnregisterAndWait`.
class KIVBASE_API CallbackListener : public TCallbackListener<CBMsgPlusData> {
public:
    using Mediator = TCallbackMediator<CallbackListener>;

    CallbackListener(EMsgID id, int priority);
    CallbackListener(const EMsgID* ids, int32_t count, int priority);
    CallbackListener(const TVector<EMsgID>& ids, int priority);

    /// A copy shares the source's mediator: it receives nothing and cannot unregister the source.
    /// Assignment first unregisters the target.
    CallbackListener(const CallbackListener&) = default;
    CallbackListener& operator=(const CallbackListener& other);

    ~CallbackListener() override;

    /// Enters the listener once for each of its numbers. The public constructors have done so already.
    void Register() override;

    /// Final: no call begins afterwards, even after another `Register`. Unless this thread is inside a
    /// dispatch, it also waits for the calls under way on other threads.
    void Unregister() override;

    void DoCallback(const CBMsgPlusData& msg) override;

    /// May send messages, and register, unregister or delete listeners, this one included.
    virtual void OnCallback(EMsgID id, const CBDataBase* data);

    /// Null when there was no memory for it; the listener then receives nothing.
    Mediator* GetMediator() const;

    /// The calling order: by priority, unregistered listeners last.
    static int CompareCallbackPriorities(const Mediator* const* a, const Mediator* const* b);

protected:
    struct RegisterLater {};

    /// Leaves `Register` to the derived class.
    CallbackListener(RegisterLater, const EMsgID* ids, int32_t count, int priority);

    /// Unregisters and waits for the calls under way on other threads, also from inside a dispatch. The
    /// caller must hold no lock that `OnCallback` takes.
    void UnregisterAndWait();

private:
    friend class CallbackMgr;

    TVector<EMsgID> m_ids;
    int m_priority;
};

/// A listener of priority 0 that calls a plain function, if it has one.
class KIVBASE_API SimpleCallbackListener : public CallbackListener {
public:
    SimpleCallbackListener(KivMessageFunction function, const EMsgID* ids, int32_t count);
    ~SimpleCallbackListener() override;

    void OnCallback(EMsgID id, const CBDataBase* data) override;

    KivMessageFunction GetFunction() const { return m_function; }

private:
    KivMessageFunction m_function;
};
