/// @file
/// A block of memory that processes share by name.
#pragma once

#include "kivbase/core/locks.h"
#include "kivbase/system/system_types.h"

/// The block is a 32-bit little-endian length followed by the data. Every access takes a mutex, which
/// excludes other processes only when it is named. When nothing is mapped, accesses do nothing.
class KIVBASE_API SharedMemory : public KivHeapObject {
public:
    /// `size` includes the length. Either name may be null.
    SharedMemory(const char* name, const char* mutexName, uint32_t size, MemoryMap_Protection protection);
    ~SharedMemory();

    /// Makes or opens a block in place of the present one, which stays mapped for the peers' sake.
    void AllocateMemory(const char* name, uint32_t size, MemoryMap_Protection protection);

    /// The length last written.
    uint32_t ReadDataSize();

    /// Copies `count` bytes, whatever the stored length. Nothing when the block has no room for so many.
    void ReadData(void* out, uint32_t count);

    /// Stores the length and the bytes. Nothing when they do not fit.
    void WriteData(const void* in, uint32_t count);

    explicit operator bool() const { return m_view != nullptr; }

private:
    bool HasRoomFor(uint32_t count) const;

    mutex m_mutex;
    void* m_mapping = nullptr;
    unsigned char* m_view = nullptr;
    uint32_t m_size = 0;
};
