/// @file
/// A first-in, first-out ring of plain elements in storage of its own.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <span>

#include "kivbase/core/types.h"

namespace kiv {

/// One thread may write while another takes out. Each change takes effect by one final store, so the ring is
/// whole even when the thread that was changing it has been killed.
template <class T, size_t Capacity>
class Ring {
public:
    /// How many elements have ever been written, and taken out.
    uint64_t Written() const { return m_written.load(std::memory_order_acquire); }
    uint64_t Taken() const { return m_taken.load(std::memory_order_acquire); }

    size_t Count() const { return Written() - Taken(); }

    /// All or nothing; false when there is no room.
    bool Write(std::span<const T> items) {
        if (items.size() > Capacity - Count()) return false;
        const size_t at = Written() % Capacity;
        const size_t untilEnd = (std::min)(items.size(), Capacity - at);
        std::copy_n(items.data(), untilEnd, m_items.data() + at);
        std::copy_n(items.data() + untilEnd, items.size() - untilEnd, m_items.data());
        m_written.store(Written() + items.size(), std::memory_order_release);
        return true;
    }

    /// Fills `out` from the element `offset` places after the oldest. The ring must hold that many.
    void Peek(std::span<T> out, size_t offset = 0) const {
        const size_t at = (Taken() + offset) % Capacity;
        const size_t untilEnd = (std::min)(out.size(), Capacity - at);
        std::copy_n(m_items.data() + at, untilEnd, out.data());
        std::copy_n(m_items.data(), out.size() - untilEnd, out.data() + untilEnd);
    }

    /// Takes out the `count` oldest elements.
    void Skip(size_t count) { m_taken.store(Taken() + count, std::memory_order_release); }

private:
    std::atomic<uint64_t> m_written{0};
    std::atomic<uint64_t> m_taken{0};
    std::array<T, Capacity> m_items;
};

}  // namespace kiv
