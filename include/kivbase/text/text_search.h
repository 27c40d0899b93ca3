/// @file
/// Substring searches that ignore letter case. Any thread may call them.
#pragma once

#include "kivbase/core/types.h"

extern "C" {

/// The first place in `text` where `find` occurs, folding ASCII letters only. Null when there is none, when
/// either text is null, and for an empty `find`.
KIVBASE_API const char* custom_stristr(const char* text, const char* find);

/// The first place where `find` lies wholly within the first `n` bytes of `text` (-1: all of it), folding
/// case as `SpecialChar_stricmp` does. Null when there is none; `text` for a null or empty `find`.
/// Without a `CSpecialCharMgr` everything counts as equal, so the first place matches.
KIVBASE_API const char* custom_strnistr(const char* text, const char* find, int n);
}

/// The same searches under decorated names, for a text that the caller may write to.
KIVBASE_API char* custom_stristr(char* text, const char* find);
KIVBASE_API char* custom_strnistr(char* text, const char* find, int n);
