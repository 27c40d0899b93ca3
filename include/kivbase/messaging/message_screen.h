/// @file
/// Showing a message to the user, and quitting after it.
///
/// Once the host has declared its user interface ready and has set a producer, the producer shows the text;
/// until then a system message box does. Each function blocks until the user has answered, and hands that
/// answer on. Quitting through the producer posts a quit message to the calling thread, sends `EMsgAppExit`
/// and returns; quitting after a message box ends the process with code -1.
#pragma once

#include "kivbase/core/util_globals.h"

class KIVwstring;

/// An exclamation icon and an OK button.
inline constexpr uint32_t kMessageScreenExclamation = 48;

/// With the caption "Message" and `kMessageScreenExclamation`.
KIVBASE_API int MessageScreen(const KIVustring& text);
KIVBASE_API int MessageScreenQuit(const KIVustring& text);
KIVBASE_API int MessageScreenQuit(const KIVwstring& text);

/// Without `useProducer` it is always a message box.
KIVBASE_API int MessageScreen(const KIVustring& text, const KIVustring& caption, uint32_t flags, bool quit,
                              bool useProducer);

/// `caption` is UTF-8 and may be null.
KIVBASE_API int MessageScreen(const KIVwstring& text, const char* caption, uint32_t flags, bool quit,
                              bool useProducer);
