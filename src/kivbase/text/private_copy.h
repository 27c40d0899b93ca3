/// @file
/// Copying a string for another thread.
#pragma once

#include "kivbase/text/ustring.h"

namespace kiv {

/// A copy with a body of its own. Unlike copying and then `ThreadReadyMe`, it never writes to the source's
/// body, and without memory it is empty rather than shared.
inline KIVustring PrivateCopy(const KIVustring& text) {
    return KIVustring(text.view());
}

}  // namespace kiv
