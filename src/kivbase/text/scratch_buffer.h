/// @file
/// Working space for one text: on the stack when it is short, on the heap otherwise.
#pragma once

#include <array>

#include "kivbase/core/heap.h"

namespace kiv {

template <class T>
class ScratchBuffer {
public:
    /// Room for `size` uninitialised units.
    explicit ScratchBuffer(size_t size) {
        if (size > m_local.size()) m_heap = AllocateArray<T>(size);
        m_data = size > m_local.size() ? m_heap.get() : m_local.data();
    }

    ScratchBuffer(const ScratchBuffer&) = delete;
    ScratchBuffer& operator=(const ScratchBuffer&) = delete;

    /// Null when there was no memory.
    T* Data() const { return m_data; }

private:
    static constexpr size_t kLocalBytes = 1024;

    std::array<T, kLocalBytes / sizeof(T)> m_local;
    HeapArray<T> m_heap;
    T* m_data;
};

}  // namespace kiv
