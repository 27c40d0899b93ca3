// How `KIVUtilGlobals` shows a message and quits. It has to work when there is no memory left.

#include <array>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/callbacks.h"
#include "kivbase/os/message_box.h"
#include "kivbase/os/process_exit.h"
#include "kivbase/text/wstring.h"

namespace {

constexpr int kQuitCode = -1;

using ShortText = std::array<KivWChar, 256>;

/// A text that fits in `room` is converted there, without allocating.
const KivWChar* Widen(const KIVustring& text, ShortText& room) {
    if (text.length() >= room.size()) return text.wc_str();
    NarrowToWideCopy(room.data(), text.c_str(), static_cast<uint32_t>(room.size()));
    return room.data();
}

}  // namespace

// The host's producer is freed by a teardown, which waits for the visit that shows the message with it. The
// visit sets nothing up; refused, it finds no producer, as after the teardown.
int KIVUtilGlobals::MessageScreen(const KIVustring& text, bool quit, const KIVustring& caption,
                                  uint32_t flags, bool useProducer) {
    if (const Visit visit(*this, Visit::Purpose::Release); visit) {
        if (MessageScreenProducer* producer = m_producer; producer && useProducer && m_uiReady) {
            const int answer = producer->ProduceScreen(flags, text, caption);
            if (quit) {
                kiv::os::PostQuit(kQuitCode);
                DKIV_InvokeCallback(EMsgAppExit);
            }
            return answer;
        }
    }

    ShortText wideText{};
    ShortText wideCaption{};
    const int answer = kiv::os::ShowMessageBox(Widen(text, wideText), Widen(caption, wideCaption), flags);
    if (quit) kiv::os::ExitOrderly(kQuitCode);
    return answer;
}
