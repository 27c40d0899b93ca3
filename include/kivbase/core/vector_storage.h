/// @file
/// The part of `TVector` that does not depend on the element type. Use it through `vector.h`.
#pragma once

#include "kivbase/core/heap.h"

class CKivFileHandleBase;
class KIVustring;

namespace kiv {

class KIVBASE_API VectorStorage : public KivHeapObject {
public:
    static constexpr uint32_t kDefaultChunkSize = 8;

    VectorStorage(const VectorStorage&) = delete;
    VectorStorage& operator=(const VectorStorage&) = delete;

    uint32_t Count() const { return m_count; }
    uint32_t Capacity() const { return m_capacity; }
    uint32_t ByteCount() const { return m_count * m_elementSize; }

    /// A label; the text is not copied.
    const char* Name() const { return m_name; }
    void SetName(const char* name) { m_name = name; }

    /// The first capacity that growth tries. Zero is ignored.
    uint32_t ChunkSize() const { return m_chunkSize; }
    void SetChunkSize(uint32_t size) {
        if (size != 0) m_chunkSize = size;
    }

    /// New slots are filled with the default's first byte. Right only when all its bytes are equal.
    bool FastFill() const { return m_fastFill; }
    void SetFastFill(bool fastFill) { m_fastFill = fastFill; }

    /// A failed allocation is only reported, and does not go to the out-of-memory handler.
    bool Private() const { return m_private; }
    void SetPrivate(bool isPrivate) { m_private = isPrivate; }

    /// The storage is from the shared heap, and the vector may resize and free it.
    bool OwnsMemory() const { return m_ownsMemory; }
    void SetOwnsMemory(bool owns) { m_ownsMemory = owns; }

    /// Makes room for `count` elements: the capacity steps up by half from the chunk size.
    bool Grow(uint32_t count);

    /// Sets the capacity exactly, cutting the count if need be. Without an argument, to the count.
    bool SetSize(uint32_t capacity);
    bool SetSize() { return SetSize(m_count); }

    /// Closes the gap. False when there is no such element.
    bool DeleteAt(uint32_t index);

    /// Lets go of the storage and leaves an empty vector that owns its next one.
    void Empty();
    void Flush() { Empty(); }

    /// Writes `count` elements from `first` as they lie in memory; to the end when `count` is 0 or too
    /// large. False when `first` is no element or the write is short.
    bool WriteToFile(CKivFileHandleBase* file, uint32_t first, uint32_t count) const;

    /// Writes all elements. An empty vector answers true and leaves the file alone.
    bool WriteToFile(const KIVustring& path, bool append) const;

protected:
    explicit VectorStorage(uint32_t elementSize) : m_elementSize(elementSize) {}
    VectorStorage(uint32_t elementSize, void* buffer, uint32_t count, bool owns, bool flag);
    ~VectorStorage() {
        if (m_ownsMemory && m_data) Mem_Free(m_data);
    }

    // `filler` is the default element.
    void CopySettings(const VectorStorage& other);
    void CopyElements(const VectorStorage& other);
    void TakeStorage(VectorStorage& other);
    void NoteDefault(const void* filler);
    bool HasSameBytes(const VectorStorage& other) const;
    bool Resize(uint64_t count, const void* filler);
    bool InsertRun(const void* items, uint32_t index, uint32_t count, const void* filler);
    void ReplaceRun(const void* items, uint32_t index, uint32_t count, const void* filler);
    bool ShiftBy(int32_t distance, const void* filler);

    bool Read(CKivFileHandleBase* file, uint32_t count, bool append, const void* filler);
    bool Read(const KIVustring& path, bool append, const void* filler);
    void FlattenHeader(CKivFileHandleBase* file, const void* filler) const;
    void Flatten(CKivFileHandleBase* file, const void* filler) const;
    void UnflattenHeader(CKivFileHandleBase* file, void* filler, bool keepDefault, bool elementsFollow);
    void Unflatten(CKivFileHandleBase* file, void* filler);

    void* m_data = nullptr;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;

private:
    unsigned char* At(uint64_t index) const { return static_cast<unsigned char*>(m_data) + Bytes(index); }
    uint64_t Bytes(uint64_t count) const { return count * m_elementSize; }
    bool Holds(const void* items) const;
    uint64_t SteppedCapacity(uint32_t from, uint64_t needed) const;
    bool Reallocate(uint64_t capacity, bool noHandler);
    bool MakeRoom(uint64_t needed, uint32_t from);
    void FillSlots(uint32_t first, uint32_t end, const void* filler);
    bool SetAside(const void*& items, uint32_t count, HeapArray<unsigned char>& copy) const;
    bool TakeHeader(CKivFileHandleBase* file, void* filler, bool keepDefault, bool elementsFollow);

    uint32_t m_elementSize;
    uint32_t m_chunkSize = kDefaultChunkSize;
    const char* m_name = "unnamed";
    bool m_ownsMemory = true;
    bool m_fastFill = true;
    bool m_private = false;
    bool m_bufferFlag = false;
};

}  // namespace kiv
