/// @file
/// The ways to open a file and to move about in it.
#pragma once

#include "kivbase/core/types.h"

enum eAccessMode : int32_t {
    kAccessNone = -1,
    kAccessRead = 1,       ///< An existing file.
    kAccessWrite = 2,      ///< Creates or empties the file.
    kAccessAppend = 3,     ///< Creates the file if need be; writes go to its end.
    kAccessReadWrite = 4,  ///< An existing file.
};

enum eBinaryMode : int32_t {
    kBinaryRaw = 1,
    /// LF is written as CR LF, CR LF is read as LF, and the byte 0x1A ends the text.
    /// Positions and lengths count the bytes of the file.
    kBinaryText = 2,
};

enum eSeekMode : int32_t {
    kSeekStart = 0,
    kSeekCurrent = 1,
    kSeekEnd = 2,
};

/// Open flags. Other bits have no effect.
inline constexpr uint32_t kFileBufferReads = 1;
inline constexpr uint32_t kFileBufferWrites = 2;

/// Sizes in bytes, where 0 means the default. Null options are the defaults too.
struct CKivFileOptions {
    static constexpr uint32_t kDefaultReadBufferSize = 4096;
    static constexpr uint32_t kDefaultWriteBufferSize = 8192;

    uint32_t m_readBufferSize = kDefaultReadBufferSize;  ///< Also the line reader's read-ahead, in units.
    uint32_t m_writeBufferSize = kDefaultWriteBufferSize;
};
