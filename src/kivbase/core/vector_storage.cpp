#include "kivbase/core/vector_storage.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace kiv {

VectorStorage::VectorStorage(uint32_t elementSize, void* buffer, uint32_t count, bool owns, bool flag)
    : m_data(buffer),
      m_count(buffer ? count : 0),
      m_capacity(m_count),
      m_elementSize(elementSize),
      m_ownsMemory(owns || !buffer),
      m_bufferFlag(flag) {
    SetChunkSize(count);
}

void VectorStorage::CopySettings(const VectorStorage& other) {
    m_chunkSize = other.m_chunkSize;
    m_name = other.m_name;
    m_private = other.m_private;
    m_bufferFlag = other.m_bufferFlag;
}

void VectorStorage::CopyElements(const VectorStorage& other) {
    Empty();
    m_fastFill = other.m_fastFill;
    if (!other.m_ownsMemory) {
        m_ownsMemory = false;
        m_data = other.m_data;
        m_capacity = other.m_capacity;
        m_count = other.m_count;
    } else if (other.m_count > 0 && Reallocate(other.m_count, m_private)) {
        m_count = other.m_count;
        std::memcpy(m_data, other.m_data, ByteCount());
    }
}

void VectorStorage::TakeStorage(VectorStorage& other) {
    if (&other == this) return;
    Empty();
    m_data = std::exchange(other.m_data, nullptr);
    m_count = other.m_count;
    m_capacity = other.m_capacity;
    m_ownsMemory = other.m_ownsMemory || !m_data;
    other.Empty();
}

void VectorStorage::Empty() {
    if (m_ownsMemory) Mem_Free(m_data);
    m_data = nullptr;
    m_count = m_capacity = 0;
    m_ownsMemory = true;
}

void VectorStorage::NoteDefault(const void* filler) {
    const auto* bytes = static_cast<const unsigned char*>(filler);
    m_fastFill = std::equal(bytes + 1, bytes + m_elementSize, bytes);
}

bool VectorStorage::HasSameBytes(const VectorStorage& other) const {
    return m_count == other.m_count && (m_count == 0 || std::memcmp(m_data, other.m_data, ByteCount()) == 0);
}

bool VectorStorage::Holds(const void* items) const {
    const std::less<const void*> below;
    return !below(items, m_data) && below(items, At(m_capacity));
}

uint64_t VectorStorage::SteppedCapacity(uint32_t from, uint64_t needed) const {
    uint64_t capacity = std::max(from, m_chunkSize);
    while (capacity < needed) capacity = (capacity * 3 + 1) / 2;
    return capacity;
}

bool VectorStorage::Reallocate(uint64_t capacity, bool noHandler) {
    if (!m_ownsMemory || capacity > UINT32_MAX / m_elementSize) return false;
    if (capacity == 0) {
        Empty();
        return true;
    }
    void* data = Mem_Realloc(m_data, static_cast<uint32_t>(Bytes(capacity)), nullptr, noHandler);
    if (!data) return false;
    m_data = data;
    m_capacity = static_cast<uint32_t>(capacity);
    m_count = std::min(m_count, m_capacity);
    return true;
}

bool VectorStorage::MakeRoom(uint64_t needed, uint32_t from) {
    return needed <= m_capacity || Reallocate(SteppedCapacity(from, needed), m_private);
}

bool VectorStorage::Grow(uint32_t count) {
    return MakeRoom(count, m_capacity);
}

bool VectorStorage::SetSize(uint32_t capacity) {
    return m_ownsMemory && (capacity == m_capacity || Reallocate(capacity, m_private));
}

void VectorStorage::FillSlots(uint32_t first, uint32_t end, const void* filler) {
    if (first >= end) return;
    if (m_fastFill) {
        std::memset(At(first), *static_cast<const unsigned char*>(filler), Bytes(end - first));
    } else {
        for (uint32_t index = first; index < end; ++index) std::memcpy(At(index), filler, m_elementSize);
    }
}

bool VectorStorage::Resize(uint64_t count, const void* filler) {
    if (!MakeRoom(count, m_capacity)) return false;
    FillSlots(m_count, static_cast<uint32_t>(count), filler);
    m_count = static_cast<uint32_t>(count);
    return true;
}

/// Points `items` at a copy when the run lies in our own storage, which is about to move.
bool VectorStorage::SetAside(const void*& items, uint32_t count, HeapArray<unsigned char>& copy) const {
    if (count == 0 || !Holds(items)) return true;
    copy = AllocateArray<unsigned char>(Bytes(count), m_private);
    if (copy) items = std::memcpy(copy.get(), items, Bytes(count));
    return copy != nullptr;
}

bool VectorStorage::InsertRun(const void* items, uint32_t index, uint32_t count, const void* filler) {
    const uint64_t newCount = uint64_t{std::max(m_count, index)} + count;
    const bool overwritesSource = index != m_count || newCount > m_capacity;
    HeapArray<unsigned char> copy;
    if (overwritesSource && !SetAside(items, count, copy)) return false;

    // A run of our own grows the vector as it would a copy of it, whose capacity is its count.
    if (!MakeRoom(newCount, copy ? m_count : m_capacity)) return false;

    FillSlots(m_count, index, filler);
    if (index < m_count) std::memmove(At(uint64_t{index} + count), At(index), Bytes(m_count - index));
    if (count > 0) std::memmove(At(index), items, Bytes(count));
    m_count = static_cast<uint32_t>(newCount);
    return true;
}

void VectorStorage::ReplaceRun(const void* items, uint32_t index, uint32_t count, const void* filler) {
    if (index >= m_capacity) {
        InsertRun(items, index, count, filler);
        return;
    }
    const uint64_t end = uint64_t{index} + count;
    HeapArray<unsigned char> copy;
    if (end > m_count && !(SetAside(items, count, copy) && Resize(end, filler))) return;
    if (count > 0) std::memmove(At(index), items, Bytes(count));
}

bool VectorStorage::DeleteAt(uint32_t index) {
    if (index >= m_count) return false;
    --m_count;
    std::memmove(At(index), At(index + 1), Bytes(m_count - index));
    return true;
}

bool VectorStorage::ShiftBy(int32_t distance, const void* filler) {
    if (distance == 0) return true;
    if (distance < 0) {
        if (m_count == 0) return false;
        const auto dropped = static_cast<uint32_t>(std::min<int64_t>(-int64_t{distance}, m_count));
        m_count -= dropped;
        std::memmove(At(0), At(dropped), ByteCount());
        return true;
    }
    const auto added = static_cast<uint32_t>(distance);
    if (!Reallocate(SteppedCapacity(m_capacity, uint64_t{m_count} + added), m_private)) return false;
    std::memmove(At(added), At(0), ByteCount());
    FillSlots(0, added, filler);
    m_count += added;
    return true;
}

}  // namespace kiv
