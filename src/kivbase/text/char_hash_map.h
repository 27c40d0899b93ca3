/// @file
/// The map from a UTF-8 character to a constant string, filled at compile time.
#pragma once

#include <array>
#include <cstdint>

#include "kivbase/text/unicode.h"

namespace kiv {

/// A character's bytes packed into one number, the first in the lowest place.
using CharKey = uint32_t;

inline constexpr int kKeyByteBits = 8;

/// The key of the first `length` bytes at `text`, up to a terminator. 0, which no map holds, for more than a
/// character can have.
constexpr CharKey MakeCharKey(const char* text, size_t length) {
    if (length > utf8::kMaxLength) return 0;
    CharKey key = 0;
    for (size_t i = 0; i < length && text[i] != '\0'; ++i) {
        key |= CharKey{static_cast<uint8_t>(text[i])} << i * kKeyByteBits;
    }
    return key;
}

/// The key of the character at `text`.
constexpr CharKey MakeCharKey(const char* text) {
    return MakeCharKey(text, utf8::CharLength(text));
}

/// A chained hash map with its nodes inside it, so that it can be a constant.
class TKIVHashMap {
public:
    /// Does nothing for key 0, for a key that is present (so the first insertion wins) and when the nodes
    /// are all taken.
    constexpr void Insert(CharKey key, const utf8::Character& value) {
        if (key == 0 || Lookup(key) || m_entryCount == kNodeCapacity) return;
        NodeIndex& head = m_buckets[key % kBucketCount];
        m_nodes[++m_entryCount] = {key, value, head};
        head = m_entryCount;
    }

    /// The value, which lives as long as the map, or null.
    constexpr const char* Lookup(CharKey key) const {
        for (NodeIndex i = m_buckets[key % kBucketCount]; i != kNoNode; i = m_nodes[i].next) {
            if (m_nodes[i].key == key) return m_nodes[i].value.text;
        }
        return nullptr;
    }

    /// How many entries the map holds.
    constexpr size_t Size() const { return m_entryCount; }

private:
    using NodeIndex = uint8_t;
    static constexpr NodeIndex kNoNode = 0;
    static constexpr size_t kBucketCount = 193;
    static constexpr NodeIndex kNodeCapacity = UINT8_MAX;  // node 0 stands for none

    struct Node {
        CharKey key = 0;
        utf8::Character value;
        NodeIndex next = kNoNode;
    };

    std::array<NodeIndex, kBucketCount> m_buckets{};
    std::array<Node, kNodeCapacity + 1> m_nodes{};
    NodeIndex m_entryCount = 0;
};

}  // namespace kiv
