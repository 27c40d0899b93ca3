/// @file
/// Plain records as small text files of "key=value" lines, driven by a table of their fields.
/// docs/formats/record-files.md describes the file.
///
/// The functions that end in W do the same with UTF-16 keys and lines, and count sizes in units.
/// None opens or closes a file, and none changes a record that it writes.
#pragma once

#include "kivbase/core/types.h"

class CKivFileHandleBase;

/// The types of a table's entries. An 8-bit table's `kParseWideText` and `kParseNote` write an empty line.
inline constexpr int8_t kParseBegin = 1;     ///< The first line, which carries the caller's begin value.
inline constexpr int8_t kParseEnd = 2;       ///< The last line, and the last entry of every table.
inline constexpr int8_t kParseText = 3;      ///< A field of `char`; UTF-8 in a UTF-16 file.
inline constexpr int8_t kParseWideText = 4;  ///< A field of `KivWChar`.
inline constexpr int8_t kParseNumber = 5;    ///< An integer field of 1 to 4 bytes.
inline constexpr int8_t kParseNote = 6;      ///< Written like the begin line, ignored when read.

struct FileParseCode {
    const char* m_name;   ///< The key.
    int32_t m_offset;     ///< Of the field in the record, in bytes.
    int32_t m_size;       ///< Of the field, in bytes.
    int8_t m_nameLength;  ///< Must be the length of the key.
    int8_t m_type;
};

struct FileParseCodeW {
    const KivWChar* m_name;
    int32_t m_offset;
    int32_t m_size;
    int8_t m_nameLength;
    int8_t m_type;
};

extern "C" {

/// The first entry with exactly that key, or null.
KIVBASE_API const FileParseCode* FPC_Find(const FileParseCode* table, const char* key);
KIVBASE_API const FileParseCodeW* FPC_FindW(const FileParseCodeW* table, const KivWChar* key);

/// The entry of a line's key, or null. Except for the end entry, `value` receives the terminated value and,
/// for a number entry, `number` the number; either may be null. An 8-bit `value` must have room for the line.
KIVBASE_API const FileParseCode* FPC_DecodeStr(const FileParseCode* table, const char* line, char* value,
                                               KivULong* number);
KIVBASE_API const FileParseCodeW* FPC_DecodeStrW(const FileParseCodeW* table, const KivWChar* line,
                                                 KivWChar* value, int valueCapacity, KivULong* number);

/// Writes one entry's line, terminated but without a line end, and answers its length. An 8-bit `out` must
/// have room for it; a UTF-16 line is cut to fit. A null begin value is empty.
KIVBASE_API int FPC_EncodeStr(const FileParseCode* entry, const void* record, const char* beginValue,
                              char* out);
KIVBASE_API int FPC_EncodeStrW(const FileParseCodeW* entry, const void* record, const KivWChar* beginValue,
                               KivWChar* out, int outCapacity);

/// Reads lines, each cut at 511 units, into the record: 1 when one begin line came before all fields and the
/// end line was reached, else 0. Fields without a line keep their contents. A value is padded with zeros, so
/// one that fills its field has no terminator.
KIVBASE_API int FPC_ParseFile(const FileParseCode* table, CKivFileHandleBase* file, void* record);
KIVBASE_API int FPC_ParseFileW(const FileParseCodeW* table, CKivFileHandleBase* file, void* record);

/// Writes all lines at once: 1 when the handle took every byte, else 0.
KIVBASE_API int FPC_SaveFile(const FileParseCode* table, CKivFileHandleBase* file, const void* record,
                             const char* beginValue);
KIVBASE_API int FPC_SaveFileW(const FileParseCodeW* table, CKivFileHandleBase* file, const void* record,
                              const KivWChar* beginValue);

/// Puts the lines, then an empty one, into a buffer and answers the length used. Lines that do not fit are
/// left out. A terminator follows unless the empty line fills the buffer.
KIVBASE_API int FPC_AddToBuffer(const FileParseCode* table, const void* record, const char* beginValue,
                                char* out, int outCapacity);
KIVBASE_API int FPC_AddToBufferW(const FileParseCodeW* table, const void* record, const KivWChar* beginValue,
                                 KivWChar* out, int outCapacity);
}
