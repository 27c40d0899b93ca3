/*
 * Encrypts and decrypts buffers, hexadecimal strings, whole files and entries of a string table.
 * EncryptData and DecryptData do the work; the other public functions prepare input for them and
 * pass on or convert the output. The two share a padding format whose last byte tells how much of
 * the last block is data, so they must change together. The string functions keep intermediate
 * results in Transformed, while the buffer and file functions hand the block to the caller, who
 * must free it.
 */
#include "kivbase/crypto/encryption.h"

#include <algorithm>

#include "kivbase/core/heap.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/crypto/hex.h"
#include "kivbase/crypto/rijndael.h"
#include "kivbase/crypto/settings.h"
#include "kivbase/files/file_io.h"
#include "kivbase/text/ascii.h"

using namespace kiv::crypto;

namespace {

using Buffer = kiv::HeapArray<uint8_t>;
using Transform = decltype(&EncryptData);

/// Every result is this much larger than its input, which leaves room for the last block.
constexpr uint64_t kSpareBytes = 64;
constexpr unsigned int kTableKeySize = 16;

// A null key selects the default, and `keyLen` is then ignored. A given key must have 16, 24 or 32
// bytes, or the key expansion refuses it.
Bytes ChooseKey(const unsigned char* key, unsigned int keyLen) {
    return key ? Bytes(key, keyLen) : BytesOf(kDefaultKey);
}

/// Without the out-of-memory handler: a large input fails quietly and does not end the application.
Buffer AllocateQuietly(uint64_t size) {
    return kiv::AllocateArray<uint8_t>(size, true);
}

/// The block that the caller will own, with zeros after its first `len` bytes.
Buffer AllocateResult(unsigned int len) {
    Buffer result = AllocateQuietly(len + kSpareBytes);
    if (result) std::memset(&result[len], 0, kSpareBytes);
    return result;
}

/// The outcome of `EncryptData` or `DecryptData`, wiped and freed at the end of its scope.
class Transformed {
public:
    Transformed(Transform transform, Bytes in, const unsigned char* key, unsigned int keyLen) {
        // DecryptData can store a size and still fail, so a failure resets it to match the null
        // data.
        if (!transform(in.data(), static_cast<unsigned int>(in.size()), &m_data, &m_size, key, keyLen))
            m_size = 0;
    }

    ~Transformed() {
        if (m_data) Wipe(m_data, m_size);
        Mem_Free(m_data);
    }

    Transformed(const Transformed&) = delete;
    Transformed& operator=(const Transformed&) = delete;

    // Tests the pointer and not the size: a single block whose last byte decrypts to 0 is a valid,
    // empty result.
    explicit operator bool() const { return m_data != nullptr; }
    const uint8_t* Data() const { return m_data; }
    unsigned int Size() const { return m_size; }

private:
    uint8_t* m_data = nullptr;
    unsigned int m_size = 0;
};

bool TransformFile(Transform transform, const KIVustring& path, unsigned char** out, unsigned int* outLen,
                   const unsigned char* key, unsigned int keyLen) {
    if (path.empty() || !out) return false;
    void* loaded = nullptr;
    const uint32_t length = LoadFile(path, &loaded);
    // Takes ownership at once. Null data or a length of 0 is left for `transform` to refuse.
    const Buffer contents(static_cast<uint8_t*>(loaded));
    return transform(contents.get(), length, out, outLen, key, keyLen);
}

}  // namespace

bool EncryptData(const unsigned char* data, unsigned int len, unsigned char** out, unsigned int* outLen,
                 const unsigned char* key, unsigned int keyLen) {
    if (!data || !out || !outLen || len == 0) return false;
    RijndaelContext context;
    if (!RijndaelExpandKey(context, ChooseKey(key, keyLen))) return false;
    Buffer image = AllocateResult(len);
    if (!image) return false;

    // The data, random filler, and a last byte that tells how much of the last block is data.
    const uint32_t blocks = len / kCipherBlockSize + 1;
    // For 40 bytes there are 2 blocks, with filler in bytes 40 to 62 and 8 in byte 63. For 64
    // bytes there are 3, the last one all filler with a final 0, so the last byte is never data.
    const uint32_t size = blocks * kCipherBlockSize;
    std::memcpy(image.get(), data, len);
    std::generate(&image[len], &image[size - 1], [] { return static_cast<uint8_t>(KIVRand()); });
    image[size - 1] = len % kCipherBlockSize;

    RijndaelEncryptCbc(context, image.get(), image.get(), blocks);
    *out = image.release();
    *outLen = size;
    return true;
}

bool DecryptData(const unsigned char* data, unsigned int len, unsigned char** out, unsigned int* outLen,
                 const unsigned char* key, unsigned int keyLen) {
    if (!data || !out || !outLen || len == 0 || len % kCipherBlockSize != 0) return false;
    RijndaelContext context;
    if (!RijndaelMakeDecryptKey(context, ChooseKey(key, keyLen))) return false;
    Buffer image = AllocateResult(len);
    if (!image) return false;

    RijndaelDecryptCbc(context, data, image.get(), len / kCipherBlockSize);
    // Undoes the padding: 64 bytes whose last one is 8 give 64 - 32 + 8 = 40. EncryptData stores
    // at most 31 there, so a larger value is refused; `*out` is then null, though `*outLen` has
    // been written.
    const uint8_t dataInLastBlock = image[len - 1];
    *outLen = len - kCipherBlockSize + dataInLastBlock;
    *out = dataInLastBlock < kCipherBlockSize ? image.release() : nullptr;
    return *out != nullptr;
}

// Needs two characters of `out` for each cipher byte: a text of 5 bytes becomes one block and so
// 64 digits. No terminator is added, and an empty text fails.
bool EncryptString(const KIVustring& text, char* out, unsigned int outSize, const unsigned char* key,
                   unsigned int keyLen) {
    if (!out) return false;
    const Transformed cipher(EncryptData, BytesOf(text.view()), key, keyLen);
    return cipher && HexToText(cipher.Data(), cipher.Size(), out, outSize);
}

bool DecryptString(const KIVustring& hexText, char* out, unsigned int outSize, const unsigned char* key,
                   unsigned int keyLen) {
    const uint32_t size = hexText.length() / 2;
    if (!out || size == 0 || size % kCipherBlockSize != 0) return false;
    const std::string_view digits = hexText.view().substr(0, 2 * size);
    // TextToHex checks nothing and stops at a zero byte, so this test guarantees that it fills all
    // `size` bytes.
    if (!std::all_of(digits.begin(), digits.end(), kiv::ascii::IsHexDigit)) return false;
    const Buffer cipher = AllocateQuietly(size);
    if (!cipher) return false;
    TextToHex(hexText.c_str(), cipher.get());

    const Transformed plain(DecryptData, {cipher.get(), size}, key, keyLen);
    // Equality fails too, as the terminator needs one more byte.
    if (!plain || plain.Size() >= outSize) return false;
    std::memcpy(out, plain.Data(), plain.Size());
    out[plain.Size()] = '\0';
    return true;
}

bool FileEncrypt(const KIVustring& path, unsigned char** out, unsigned int* outLen, const unsigned char* key,
                 unsigned int keyLen) {
    return TransformFile(EncryptData, path, out, outLen, key, keyLen);
}

bool FileDecrypt(const KIVustring& path, unsigned char** out, unsigned int* outLen, const unsigned char* key,
                 unsigned int keyLen) {
    return TransformFile(DecryptData, path, out, outLen, key, keyLen);
}

bool GetEncryptedString(int index, KIVustring& out, const unsigned char* blob, const unsigned char* key,
                        const short* table) {
    if (index < 0 || !blob || !table) return false;
    // The table holds pairs of offset and length, so index 3 reads elements 6 and 7. It carries no
    // count: the caller must keep `index` within it.
    const short* entry = table + 2 * static_cast<size_t>(index);
    const short offset = entry[0];
    const short length = entry[1];
    if (offset < 0 || length < 0) return false;

    const Transformed plain(DecryptData, Bytes(blob + offset, length), key, kTableKeySize);
    const std::string_view text = TextOf({plain.Data(), plain.Size()});
    // The text ends at its first zero byte, or with the plain text if there is none. `out` is not
    // assigned when decryption fails.
    return plain && out.assign(text.substr(0, text.find('\0')));
}
