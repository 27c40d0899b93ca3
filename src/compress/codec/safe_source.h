/// @file
/// Lets the codec, which reads its source as it writes, work in place.
#pragma once

#include <algorithm>
#include <functional>
#include <span>

#include "kivbase/core/heap.h"

namespace kiv::codec {

/// A source that writing to the destination cannot change: the caller's own bytes, or a copy of them when the
/// two overlap. False when there is no memory for that copy; the out-of-memory handler is not called.
class SafeSource {
public:
    SafeSource(std::span<const uint8_t> src, std::span<const uint8_t> dst) : m_bytes(src) {
        if (!Overlap(src, dst)) return;
        m_copy = AllocateArray<uint8_t>(src.size(), /*noHandler=*/true);
        m_safe = m_copy != nullptr;
        if (m_safe) m_bytes = {m_copy.get(), std::copy(src.begin(), src.end(), m_copy.get())};
    }

    explicit operator bool() const { return m_safe; }
    std::span<const uint8_t> Bytes() const { return m_bytes; }

private:
    static bool Overlap(std::span<const uint8_t> a, std::span<const uint8_t> b) {
        const std::less<const uint8_t*> before;
        return !a.empty() && before(a.data(), b.data() + b.size()) && before(b.data(), a.data() + a.size());
    }

    std::span<const uint8_t> m_bytes;
    HeapArray<uint8_t> m_copy;
    bool m_safe = true;
};

}  // namespace kiv::codec
