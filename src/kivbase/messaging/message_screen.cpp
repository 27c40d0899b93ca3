#include "kivbase/messaging/message_screen.h"

#include "kivbase/text/wstring.h"

namespace {

constexpr const char* kDefaultCaption = "Message";

}  // namespace

int MessageScreen(const KIVustring& text, const KIVustring& caption, uint32_t flags, bool quit,
                  bool useProducer) {
    return GetKIVUtilGlobals()->MessageScreen(text, quit, caption, flags, useProducer);
}

int MessageScreen(const KIVwstring& text, const char* caption, uint32_t flags, bool quit, bool useProducer) {
    return MessageScreen(text.uString(), KIVustring(caption), flags, quit, useProducer);
}

int MessageScreen(const KIVustring& text) {
    return MessageScreen(text, KIVustring(kDefaultCaption), kMessageScreenExclamation, false, true);
}

int MessageScreenQuit(const KIVustring& text) {
    return MessageScreen(text, KIVustring(kDefaultCaption), kMessageScreenExclamation, true, true);
}

int MessageScreenQuit(const KIVwstring& text) {
    return MessageScreenQuit(text.uString());
}
