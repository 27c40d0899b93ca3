/// @file
/// The engine behind the strings' `printf`. It works in UTF-8 for both widths and keeps no state.
#pragma once

#include "kivbase/text/wstring.h"

namespace kiv {

/// A null format gives the empty string. Both leave `arguments` null.
KIVustring FormatToString(const char* format, KivArgCursor& arguments);
KIVwstring FormatToStringW(const KivWChar* format, KivArgCursor& arguments);

}  // namespace kiv
