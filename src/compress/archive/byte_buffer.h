/// @file
/// A reusable buffer whose size may come from a file.
#pragma once

#include <algorithm>
#include <span>

#include "kivbase/core/heap.h"

namespace kiv {

/// Never calls the out-of-memory handler, so a false length cannot end the application.
class ByteBuffer {
public:
    /// Keeps the present bytes; new ones are not initialised. False, changing nothing, without memory.
    [[nodiscard]] bool Resize(uint32_t size) {
        if ((size > m_capacity || !m_bytes) && !Grow(size)) return false;
        m_size = size;
        return true;
    }

    /// Keeps the memory.
    void CutTo(uint32_t size) { m_size = std::min(m_size, size); }

    uint32_t Size() const { return m_size; }
    std::span<uint8_t> Bytes() const { return {m_bytes.get(), m_size}; }

private:
    bool Grow(uint32_t size) {
        const uint64_t byHalf = uint64_t{m_capacity} + m_capacity / 2 + 1;
        const auto capacity = static_cast<uint32_t>(std::clamp<uint64_t>(byHalf, size, UINT32_MAX));
        uint8_t* present = m_bytes.release();
        auto* grown = static_cast<uint8_t*>(Mem_Realloc(present, capacity, nullptr, /*noHandler=*/true));
        m_bytes.reset(grown ? grown : present);
        if (grown) m_capacity = capacity;
        return grown != nullptr;
    }

    HeapArray<uint8_t> m_bytes;
    uint32_t m_size = 0;
    uint32_t m_capacity = 0;
};

}  // namespace kiv
