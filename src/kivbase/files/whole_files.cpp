// Loading a whole file, and its checksum.
#include <algorithm>

#include "kivbase/core/little_endian.h"
#include "kivbase/files/current_manager.h"
#include "kivbase/files/file_io.h"

// With a null `out` this only answers the length. Otherwise the caller receives the buffer, and 0
// with a null pointer stands for an empty file as well as for a failure.
uint32_t CFileMgr::LoadFile(const KIVustring& path, void** out) {
    if (out) *out = nullptr;
    const kiv::OpenFile file(Open(path, kAccessRead, kBinaryRaw));
    // A negative length, the sign of an error, becomes 0 here and so takes the same way out as a
    // file that did not open.
    const auto length = static_cast<uint32_t>(file ? std::max<KivLong>(file->Length(), 0) : 0);
    if (!out || length == 0) return length;

    kiv::HeapArray<char> bytes = kiv::AllocateArray<char>(length + 1);
    if (!bytes || file->Read(bytes.get(), length) != length) return 0;
    // The extra byte lets the contents be used as a C string; it is not counted in the result.
    bytes[length] = '\0';
    *out = bytes.release();
    return length;
}

uint32_t CFileMgr::Checksum(const KIVustring& path) {
    constexpr uint32_t kWordSize = sizeof(uint32_t);
    constexpr uint32_t kBlockSize = 4096 * kWordSize;

    const kiv::OpenFile file(Open(path, kAccessRead, kBinaryRaw));
    const auto length = static_cast<uint32_t>(file ? std::max<KivLong>(file->Length(), 0) : 0);
    uint8_t block[kBlockSize];
    uint32_t sum = 0;

    const uint32_t oddBytes = length % kWordSize;
    // The length test must come first, since a file that did not open has length 0 and a null
    // handle.
    if (length == 0 || file->Read(block, oddBytes) != oddBytes) return 0;
    // The odd bytes are taken from the front, which leaves whole words for the loop. The bytes 01
    // 02 03 01 00 00 add 1 + 2 and then the word 0x103, giving 262. Overflow wraps at 32 bits.
    for (uint32_t i = 0; i < oddBytes; ++i) sum += block[i];

    for (uint32_t remaining = length - oddBytes; remaining > 0;) {
        const uint32_t size = std::min(remaining, kBlockSize);
        if (file->Read(block, size) != size) return 0;
        for (uint32_t i = 0; i < size; i += kWordSize) sum += kiv::LoadLittle<uint32_t>(block + i);
        remaining -= size;
    }
    return sum;
}

uint32_t LoadFile(const KIVustring& path, void** out) {
    if (const auto manager = kiv::UseFileMgr()) return manager->LoadFile(path, out);
    // Without a manager the caller's pointer is still cleared, as the method would do.
    if (out) *out = nullptr;
    return 0;
}

uint32_t FileChecksum(const KIVustring& path) {
    const auto manager = kiv::UseFileMgr();
    return manager ? manager->Checksum(path) : 0;
}
