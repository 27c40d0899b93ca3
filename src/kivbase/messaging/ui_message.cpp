#include "kivbase/messaging/ui_message.h"

#include <algorithm>
#include <array>
#include <span>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/callback_manager.h"
#include "kivbase/system/clock.h"

namespace {

// The host's message numbers for which an equal number is not enough.
constexpr std::array kNeverEqual{2, 18, 93};
constexpr std::array kDistinctWhileMouseDown{42, 49, 51, 55};
constexpr std::array kDistinctOnSomeHardware{35, 36, 60, 61};
constexpr int32_t kEqualByParameter = 87;

constexpr std::array kHardwareKindsThatDistinguish{1, 2};

/// The last number of each class. Numbers below 1 belong to the class after these.
constexpr std::array kClassEnds{30, 61, 143};

bool IsAmong(int64_t number, std::span<const int> numbers) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

bool HardwareDistinguishes() {
    const HardwareInfo& hardware = GetKIVUtilGlobals()->GetHardwareInfo();
    return IsAmong(hardware.deviceKind, kHardwareKindsThatDistinguish) || hardware.secondFlag != 0;
}

size_t ClassOf(int32_t msg) {
    if (msg < 1) return kClassEnds.size();
    return std::lower_bound(kClassEnds.begin(), kClassEnds.end(), msg) - kClassEnds.begin();
}

}  // namespace

NavaroUIMsg::NavaroUIMsg(int32_t msg, int32_t param, KIV_POINT point, int32_t extra,
                         const MsgHandledParams* handled)
    : m_contents{extra, TIME_GetTickCount(), msg, param, point},
      m_handled(handled ? *handled : MsgHandledParams{}) {}

NavaroUIMsg::NavaroUIMsg(const NavaroUIMsg& other) : CKivActivity(1), m_contents(other.m_contents) {}

NavaroUIMsg& NavaroUIMsg::operator=(const NavaroUIMsg& other) {
    if (this != &other) m_contents = other.m_contents;
    return *this;
}

void NavaroUIMsg::Completed(bool handled) {
    const auto handler = handled
                             ? kiv::ReadManager(&KIVUtilGlobals::GetCallbackMgr,
                                                [](const CallbackMgr& m) { return m.GetPostMsgHandler(); })
                             : nullptr;
    if (handler) handler(*this);
    NotifySender(handled);
    CKivActivity::Completed(handled);
}

void NavaroUIMsg::DoActivity() {
    const auto handler = kiv::ReadManager(&KIVUtilGlobals::GetCallbackMgr,
                                          [](const CallbackMgr& m) { return m.GetUserMsgHandler(); });
    if (handler) handler(*this);
}

void NavaroUIMsg::NotifySender(bool handled) {
    if (m_handled.m_function) m_handled.m_function(handled, m_handled.m_userValue);
}

bool NavaroUIMsg::operator==(const NavaroUIMsg& other) const {
    const int32_t msg = GetMsg();
    if (msg != other.GetMsg() || IsAmong(msg, kNeverEqual)) return false;
    if (IsAmong(msg, kDistinctWhileMouseDown)) return !GetKIVUtilGlobals()->GetMouseDown();
    if (IsAmong(msg, kDistinctOnSomeHardware)) return !HardwareDistinguishes();
    return msg != kEqualByParameter || GetParam() == other.GetParam();
}

bool NavaroUIMsg::operator<(const NavaroUIMsg& other) const {
    return ClassOf(GetMsg()) < ClassOf(other.GetMsg());
}

bool NavaroUIMsg::operator>(const NavaroUIMsg& other) const {
    return other < *this;
}
