/// @file
/// Comparing, recasing and anglicising text by the maps of `CSpecialCharMgr`.
///
/// Any thread may call; the first call sets `kivbase` up. While there is no manager (early in the set-up,
/// and after teardown) compares answer "equal", recasing changes nothing and anglicising answers null.
#pragma once

#include "kivbase/core/types.h"

extern "C" {

// The compares answer 0 for equal texts, otherwise a value whose sign orders them. A null text is empty.
// In UTF-8, `n` counts characters.

/// Ignoring case.
KIVBASE_API int SpecialChar_stricmp(const char* a, const char* b);
KIVBASE_API int SpecialChar_strnicmp(const char* a, const char* b, size_t n);

/// Ignoring case and accents.
KIVBASE_API int SpecialChar_stricmp2(const char* a, const char* b);
KIVBASE_API int SpecialChar_strnicmp2(const char* a, const char* b, size_t n);

/// Ignoring accents.
KIVBASE_API int SpecialChar_strcmp2(const char* a, const char* b);
KIVBASE_API int SpecialChar_strncmp2(const char* a, const char* b, size_t n);

/// Byte for byte.
KIVBASE_API int SpecialChar_strcmp(const char* a, const char* b);

/// Ignoring case, accents and all that `SanitizeString` drops. The first 127 bytes that remain count.
KIVBASE_API int SpecialChar_stricmpSanitize(const char* a, const char* b);

/// UTF-16 texts, in the order of their UTF-8 forms. `n` counts units, and a lone surrogate is a character of
/// its own value. The first two ignore case, the third case and accents.
KIVBASE_API int SpecialChar_wcsicmp(const KivWChar* a, const KivWChar* b);
KIVBASE_API int SpecialChar_wcsnicmp(const KivWChar* a, const KivWChar* b, size_t n);
KIVBASE_API int SpecialChar_wcsnicmp2(const KivWChar* a, const KivWChar* b, size_t n);

/// Recases at most `n` characters within the `size` bytes of `text`, in place. Returns `text`.
KIVBASE_API char* SpecialChar_tolower(char* text, int size, unsigned n);
KIVBASE_API char* SpecialChar_toupper(char* text, int size, unsigned n);

/// The other case of one unit, or the unit itself when there is none. ASCII needs no manager.
KIVBASE_API KivWChar SpecialChar_towlower(KivWChar c);
KIVBASE_API KivWChar SpecialChar_towupper(KivWChar c);

/// Copies at most `sourceLength` bytes without their accents into `out`: terminated, and cut after the last
/// whole character that fits. Returns `out`.
KIVBASE_API char* ChangeSpecialChars(char* out, int outSize, const char* source, int sourceLength);

/// The same for a route number, whose Cyrillic and Greek look-alikes become Latin letters.
KIVBASE_API char* SpecialChar_AnglicizeRouteNum(char* out, int outSize, const char* source, int sourceLength);
}

/// Another name of `ChangeSpecialChars`.
KIVBASE_API char* SpecialChar_Anglicize(char* out, int outSize, const char* source, int sourceLength);

/// The plain form of the first character of `c` as a constant string, or `c` itself when it has none.
KIVBASE_API const char* SpecialChar_Anglicize(const char* c);
