/// @file
/// Hash trailers, by which a damaged data file is recognised before it is used.
///
/// A digest here is the SHA-1 of the data, the caller's `extra` bytes (null for none) and the build setting
/// `KIV_TRAILER_CONSTANT`. It guards against accidents, not against someone who has the library.
///
/// Each function answers false when there are no data, when a file cannot be read, and when `digest` is null
/// or `digestSize` is below 20. Any thread may call, but calls on the same file are not coordinated.
#pragma once

#include "kivbase/core/vector.h"

class KIVustring;

extern "C" {

KIVBASE_API bool FileGetHash(const unsigned char* data, unsigned int len, unsigned char* digest,
                             unsigned int digestSize, const unsigned char* extra, unsigned int extraLen);

/// Hands out the digest of the whole file, an earlier trailer included, and appends it: as 20 bytes for mode
/// `kBinaryRaw`, as 40 digits for `kBinaryText`. When appending fails, as it does for any other mode, the
/// digest has been handed out already, and a part of the trailer may have been written.
KIVBASE_API bool FileWriteHash(const KIVustring& path, int mode, unsigned char* digest,
                               unsigned int digestSize, const unsigned char* extra, unsigned int extraLen);

/// Whether the file ends in the digest of all that comes before: as bytes for mode `kBinaryRaw`, otherwise
/// as digits of either case.
KIVBASE_API bool FileVerifyHash(const KIVustring& path, int mode, const unsigned char* extra,
                                unsigned int extraLen);

/// A cheap fingerprint of large files: the digest of `pieceCount` evenly spread pieces of each. A smaller
/// file gives as many whole pieces as it holds, or else all its bytes. Null entries are skipped.
KIVBASE_API bool FileGetHashFromFilePieces(const TVector<KIVustring*>& files, unsigned int pieceSize,
                                           unsigned int pieceCount, unsigned char* digest,
                                           unsigned int digestSize, const unsigned char* extra,
                                           unsigned int extraLen);
}
