/*
 * Hashes buffers, whole files or samples of files with SHA-1, and can append the digest to a file
 * and check it later. Each public function feeds a Hasher and then calls Seal, which adds the
 * optional extra bytes and the constant. FileVerifyHash hashes all but the trailer that
 * FileWriteHash put at the end, so both must be given the same mode and the same extra bytes.
 */
#include "kivbase/crypto/file_hash.h"

#include <algorithm>

#include "kivbase/crypto/hasher.h"
#include "kivbase/crypto/settings.h"
#include "kivbase/files/file_io.h"
#include "kivbase/text/ascii.h"

using namespace kiv::crypto;

namespace {

constexpr uint32_t kReadSize = 64 * 1024;

bool HoldsDigest(const unsigned char* digest, unsigned int digestSize) {
    return digest && digestSize >= kSHA1DigestSize;
}

/// Closes a hash of data with the extra bytes and the constant. False when there were no data.
bool Seal(Hasher& hasher, const unsigned char* extra, unsigned int extraLen, unsigned char* digest) {
    // Tested before `extra` goes in, which would make the hash count as non-empty.
    if (hasher.IsEmpty()) return false;
    if (extra) hasher.Add(Bytes(extra, extraLen));
    hasher.Add(kTrailerConstant).FinishInto(digest);
    return true;
}

/// A file that is hashed as it is read, so that its size costs no memory.
class HashedFile {
public:
    explicit HashedFile(const KIVustring& path)
        : m_file(FileOpen(path, kAccessRead)), m_length(m_file ? m_file->Length() : -1) {
        if (m_length > 0) m_buffer = kiv::AllocateArray<uint8_t>(std::min(Length(), kReadSize));
    }

    // An empty file needs no buffer. A file that did not open has length -1 and no buffer, so it
    // is not ready, and its Length() must not be used.
    bool IsReady() const { return m_length == 0 || m_buffer; }
    uint32_t Length() const { return static_cast<uint32_t>(m_length); }

    bool Seek(uint32_t position) { return m_file->Seek(static_cast<int32_t>(position), kSeekStart) == 0; }
    bool Read(void* bytes, uint32_t count) { return m_file->Read(bytes, count) == count; }

    /// Hashes the next `count` bytes, at most the file's length. False when they cannot all be read.
    bool Feed(Hasher& hasher, uint32_t count) {
        // The buffer has the file's length or 64 KiB, whichever is less, so a `count` within the
        // file never overruns it. 150000 bytes are read as 65536, 65536 and 18928.
        while (count > 0) {
            const uint32_t size = std::min(count, kReadSize);
            if (!Read(m_buffer.get(), size)) return false;
            hasher.Add(Bytes(m_buffer.get(), size));
            count -= size;
        }
        return true;
    }

private:
    kiv::OpenFile m_file;
    int32_t m_length;
    kiv::HeapArray<uint8_t> m_buffer;
};

bool FeedWholeFile(Hasher& hasher, const KIVustring& path) {
    HashedFile file(path);
    return file.IsReady() && file.Feed(hasher, file.Length());
}

/// Neither `pieceSize` nor `pieceCount` may be 0.
bool FeedPieces(Hasher& hasher, const KIVustring& path, uint32_t pieceSize, uint32_t pieceCount) {
    HashedFile file(path);
    if (!file.IsReady()) return false;
    if (file.Length() < pieceSize) return file.Feed(hasher, file.Length());

    const uint32_t count = std::min(pieceCount, file.Length() / pieceSize);
    // With 1000 bytes and 4 pieces of 100, the stride is 250 and the pieces start at 0, 250, 500
    // and 750. As `count` is at most the number of whole pieces that fit, the stride is never
    // below `pieceSize`: pieces neither overlap nor pass the end.
    const uint32_t stride = file.Length() / count;
    for (uint32_t piece = 0; piece < count; ++piece) {
        if (!file.Seek(piece * stride) || !file.Feed(hasher, pieceSize)) return false;
    }
    return true;
}

bool Append(const KIVustring& path, Bytes trailer) {
    kiv::OpenFile file(FileOpen(path, kAccessAppend));
    const auto size = static_cast<uint32_t>(trailer.size());
    return FileWrite(file.get(), trailer.data(), size) == size && kiv::Close(file);
}

}  // namespace

bool FileGetHash(const unsigned char* data, unsigned int len, unsigned char* digest, unsigned int digestSize,
                 const unsigned char* extra, unsigned int extraLen) {
    return data && HoldsDigest(digest, digestSize) &&
           Seal(Hasher().Add(Bytes(data, len)), extra, extraLen, digest);
}

// `digest` is filled before the append, so it can hold the result even when false is returned. An
// empty file fails, and an unknown mode appends nothing.
bool FileWriteHash(const KIVustring& path, int mode, unsigned char* digest, unsigned int digestSize,
                   const unsigned char* extra, unsigned int extraLen) {
    Hasher hasher;
    if (!HoldsDigest(digest, digestSize) || !FeedWholeFile(hasher, path)) return false;
    if (!Seal(hasher, extra, extraLen, digest)) return false;

    // The digits hold no line feed, so a raw handle serves both modes.
    if (mode == kBinaryText) return Append(path, BytesOf(DigestText(digest).View()));
    return mode == kBinaryRaw && Append(path, Bytes(digest, kSHA1DigestSize));
}

bool FileVerifyHash(const KIVustring& path, int mode, const unsigned char* extra, unsigned int extraLen) {
    const uint32_t trailerSize = mode == kBinaryRaw ? kSHA1DigestSize : DigestText::kLength;
    HashedFile file(path);
    // At least one byte must precede the trailer, so Seal below cannot fail and its result can be
    // ignored.
    if (!file.IsReady() || file.Length() <= trailerSize) return false;

    Hasher hasher;
    Digest digest;
    std::array<char, DigestText::kLength> trailer{};
    if (!file.Feed(hasher, file.Length() - trailerSize) || !file.Read(trailer.data(), trailerSize))
        return false;
    Seal(hasher, extra, extraLen, digest.data());

    const std::string_view stored(trailer.data(), trailerSize);
    if (mode == kBinaryRaw) return stored == TextOf(digest);
    // This also changes what `stored` shows, as it views the same array. A raw digest has to be
    // compared before this step, which would alter its bytes.
    for (char& digit : trailer) digit = kiv::ascii::ToLower(digit);
    return stored == DigestText(digest.data()).View();
}

bool FileGetHashFromFilePieces(const TVector<KIVustring*>& files, unsigned int pieceSize,
                               unsigned int pieceCount, unsigned char* digest, unsigned int digestSize,
                               const unsigned char* extra, unsigned int extraLen) {
    if (!HoldsDigest(digest, digestSize) || pieceSize == 0 || pieceCount == 0) return false;
    Hasher hasher;
    for (const KIVustring* path : files) {
        // Null entries are skipped, but one unreadable file fails the whole call and leaves
        // `digest` untouched.
        if (path && !FeedPieces(hasher, *path, pieceSize, pieceCount)) return false;
    }
    return Seal(hasher, extra, extraLen, digest);
}
