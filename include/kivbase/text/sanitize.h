/// @file
/// Sanitising, by which names compare by their letters alone: ASCII letters and digits and all characters
/// beyond ASCII are kept; blanks, punctuation, control bytes and stray UTF-8 bytes are dropped.
#pragma once

#include "kivbase/core/types.h"

class KIVustring;
class KIVwstring;

/// Sanitises at most `sourceLength` units into `out`, terminated, until a character does not fit. A zero
/// unit among them is dropped as a control is. Returns the units written; a null source or a length below
/// 1 is empty.
KIVBASE_API int SanitizeString(char* out, int outSize, const char* source, int sourceLength);
KIVBASE_API int SanitizeString(KivWChar* out, int outSize, const KivWChar* source, int sourceLength);

/// A sanitised copy of at most 255 units.
KIVBASE_API KIVustring SanitizeString(const KIVustring& text);
KIVBASE_API KIVwstring SanitizeString(const KIVwstring& text);
