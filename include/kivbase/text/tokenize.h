/// @file
/// Cutting a text into pieces, or numbers, at delimiters. Any thread may call. Lists and vectors are appended
/// to, and a piece that finds no room in one is left out.
#pragma once

#include "kivbase/core/list.h"
#include "kivbase/text/wstring.h"

// The delimiter is a whole substring. Empty pieces are kept, but an empty text has none. After 128 pieces
// the rest of the text is dropped. An empty delimiter gives only empty pieces, and a null one is never found.

template <class String, class Unit>
void TokenizeString_Internal(const String& text, const Unit* delimiter, ListMgr<String>& out);

extern template KIVBASE_API void TokenizeString_Internal(const KIVustring&, const char*,
                                                         ListMgr<KIVustring>&);
extern template KIVBASE_API void TokenizeString_Internal(const KIVwstring&, const KivWChar*,
                                                         ListMgr<KIVwstring>&);

/// `out` must own its elements.
KIVBASE_API void TokenizeString(const KIVustring& text, const KIVustring& delimiter,
                                ListMgr<KIVustring>& out);
KIVBASE_API void TokenizeString(const KIVwstring& text, const KIVwstring& delimiter,
                                ListMgr<KIVwstring>& out);

/// The decimal number that each piece starts with, or 0.
KIVBASE_API void TokenizeStringToLongs(const KIVustring& text, const KIVustring& delimiter,
                                       TVector<KivLong>& out);
KIVBASE_API void TokenizeStringToLongs(const KIVwstring& text, const KIVwstring& delimiter,
                                       TVector<KivLong>& out);

// Each unit of `delimiters` is a delimiter, and empty pieces are skipped. A piece that holds an 'x' is
// hexadecimal, and one without digits gives 0. These store at most `limit` numbers and answer how many.

/// Only the first 31 units of a piece are read, and a number out of range gives the nearest one in range.
KIVBASE_API uint32_t TokenizeStringToLongs(const KIVustring& text, const char* delimiters, KivLong* out,
                                           uint32_t limit);
KIVBASE_API uint32_t TokenizeStringToLongs(const KIVwstring& text, const KivWChar* delimiters, KivLong* out,
                                           uint32_t limit);

/// Pieces are read whole, and a hexadecimal one gives its low 32 bits.
KIVBASE_API uint32_t TokenizeStringToLongs(const char* text, const char* delimiters, KivLong* out,
                                           uint32_t limit);

/// Cuts `text` in place, with a terminator for each `delimiter`, and appends a pointer to every piece, empty
/// ones too. An empty text has none. Answers the vector's count.
KIVBASE_API uint32_t TokenizeString(char* text, int delimiter, TVector<const char*>& out);
