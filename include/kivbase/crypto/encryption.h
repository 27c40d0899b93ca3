/// @file
/// Encryption of buffers, texts and files, in the format of the values that are already stored.
///
/// The cipher is Rijndael with 256-bit blocks, which is not AES, in CBC mode. It hides data from a casual
/// reader and promises no more:
/// - There is no authentication. Altered data decrypts to altered bytes, and about one time in eight a wrong
///   key answers true with rubbish.
/// - The initialisation vector is always zero, so equal leading blocks encrypt alike under one key.
/// - The default key is the build setting `KIV_DEFAULT_KEY`, and anyone who has the library can read it.
///
/// A key has 16, 24 or 32 bytes; a null key selects the default one, whatever `keyLen` says. Any thread may
/// call. Failure, a lack of memory included, is a false result, and nothing is logged.
#pragma once

#include "kivbase/core/types.h"

class KIVustring;

extern "C" {

/// Encrypts `len` bytes, at least one, into 32 x (`len` / 32 + 1). On success `*out` is a new block of
/// `len` + 64 bytes, which the caller frees with `Mem_Free`, and `*outLen` the number in use.
KIVBASE_API bool EncryptData(const unsigned char* data, unsigned int len, unsigned char** out,
                             unsigned int* outLen, const unsigned char* key, unsigned int keyLen);

/// The reverse, with the same outputs. The plain bytes are not terminated.
KIVBASE_API bool DecryptData(const unsigned char* data, unsigned int len, unsigned char** out,
                             unsigned int* outLen, const unsigned char* key, unsigned int keyLen);

/// Encrypts a text that is not empty into 64 x (length / 32 + 1) lower-case hexadecimal digits, and writes
/// no terminator. Nothing is written on failure.
KIVBASE_API bool EncryptString(const KIVustring& text, char* out, unsigned int outSize,
                               const unsigned char* key, unsigned int keyLen);

/// The reverse, from digits of either case; the plain text is terminated. Fails, writing nothing, for a text
/// that is not made of such digits and when `out` is too small.
KIVBASE_API bool DecryptString(const KIVustring& hexText, char* out, unsigned int outSize,
                               const unsigned char* key, unsigned int keyLen);

/// `EncryptData` and `DecryptData` of a whole file's contents. The file is left as it is.
KIVBASE_API bool FileEncrypt(const KIVustring& path, unsigned char** out, unsigned int* outLen,
                             const unsigned char* key, unsigned int keyLen);
KIVBASE_API bool FileDecrypt(const KIVustring& path, unsigned char** out, unsigned int* outLen,
                             const unsigned char* key, unsigned int keyLen);

/// Decrypts entry `index` of a string table under a 16-byte key, up to its first zero byte. `table` holds an
/// offset into `blob` and a length for each entry, and the caller vouches that both reach that far.
/// `out` is unchanged on failure.
KIVBASE_API bool GetEncryptedString(int index, KIVustring& out, const unsigned char* blob,
                                    const unsigned char* key, const short* table);
}
