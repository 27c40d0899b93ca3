/// @file
/// Compressing buffers into codec blocks, and files into zlib streams.
///
/// Any thread may call. Each call borrows an engine and waits, without limit, while all of its kind are in
/// use: two for each way of compressing, six for each way of expanding. After teardown there are none, and
/// every call fails as when memory runs out.
#pragma once

#include <cstdint>

#include "compress/export.h"

class CKivFileHandleBase;

inline constexpr int kCompSuccess = 0;

/// The failures of `Comp_UnCompress`.
inline constexpr int kCompDecodeFailed = 2;  ///< The block is damaged or cut short, or its data do not fit.
inline constexpr int kCompOutOfMemory = 6;

/// The failures of `Comp_ZDeflate` and `Comp_ZInflate`, which are zlib's codes.
inline constexpr int kCompZFileError = -1;
inline constexpr int kCompZBadStream = -3;  ///< Damaged, cut short, or in need of a preset dictionary.
inline constexpr int kCompZOutOfMemory = -4;

/// What `Comp_Compress` answers when it cannot encode for a want of something other than room: no memory to
/// copy a source that overlaps the destination, no encoder, or a library torn down. No block is that short.
inline constexpr uint32_t kCompNoMemoryToEncode = kCompOutOfMemory;

extern "C" {

/// Encodes `src` into one codec block and answers its length; 0 when it does not fit in `dstCap`, and only
/// then. Bytes 2 to 5 of the block are reserved and not written. The block records no length and no checksum.
/// The buffers may overlap, which takes a copy of `src`. Without memory for that copy, without an encoder, or
/// after teardown, the answer is `kCompNoMemoryToEncode`, with nothing written.
COMPRESS_API uint32_t Comp_Compress(unsigned char* dst, uint32_t dstCap, const unsigned char* src,
                                    uint32_t srcLen);

/// Decodes one codec block. Answers `kCompSuccess` (0), `kCompDecodeFailed` (2) or `kCompOutOfMemory` (6):
/// unlike most calls of the interface, 0 is success here, so test the result against `kCompSuccess`.
/// `dst` may be larger than the data, and the rest of it then stays as it was; a failure may leave a part of
/// them. Input after the end of the block is ignored. The block may lie inside `dst`, which is seen from the
/// addresses whatever `overlap` says.
COMPRESS_API int Comp_UnCompress(unsigned char* dst, uint32_t dstLen, const unsigned char* src,
                                 uint32_t srcLen, bool overlap);

/// Compresses the rest of `in` to `out` as one zlib stream. With a level that zlib rejects, the level of an
/// earlier call applies. The handles stay open. Answers `kCompSuccess` (0) or a failure code of zlib, such as
/// those above: as with `Comp_UnCompress`, 0 is success.
COMPRESS_API int Comp_ZDeflate(CKivFileHandleBase* out, CKivFileHandleBase* in, int level);

/// Expands one zlib stream from `in` to `out`. May read `in` beyond the stream's end. Answers `kCompSuccess`
/// (0) or a failure code of zlib, such as those above.
COMPRESS_API int Comp_ZInflate(CKivFileHandleBase* out, CKivFileHandleBase* in);
}
