#include "config/defaults/defaults_table.h"

#include <algorithm>
#include <string_view>

#include "config/store/names.h"

namespace {

constexpr uint32_t kPoolBlockSize = 4096;

/// Reads only the length and two bytes of a non-empty key, and those without their case.
constexpr uint32_t HashKey(std::string_view key) {
    constexpr size_t tail = 5;
    const auto byteAt = [key](size_t index) {
        return static_cast<uint32_t>(static_cast<int8_t>(kiv::ascii::ToLower(key[index])));
    };
    const size_t length = key.size();
    if (length <= tail) return byteAt(length - 1) + byteAt(0);
    return byteAt(length - tail) ^ byteAt(length - 1) ^ static_cast<uint32_t>(length << 8);
}

static_assert(HashKey("TCP\\Ports") == 2307 && HashKey("tcp\\portS") == 2307);

struct Node : ConfigDefault {
    uint32_t fingerprint;
};

}  // namespace

ConfigDefaultsTable::Key::Key(std::string_view terminatedText)
    : text(terminatedText.data()),
      hash(HashKey(terminatedText)),
      fingerprint(kiv::HashName(terminatedText)) {}

ConfigDefaultsTable::ConfigDefaultsTable(uint32_t bucketCount)
    : m_buckets(kiv::AllocateArray<ConfigDefault*>(bucketCount)),
      m_pool(sizeof(Node), kSyncNone, kPoolBlockSize),
      m_bucketCount(m_buckets ? bucketCount : 0) {
    std::fill_n(m_buckets.get(), m_bucketCount, nullptr);
}

ConfigDefault* ConfigDefaultsTable::Insert(const ConfigDefault& row) {
    void* storage = m_bucketCount ? m_pool.Alloc() : nullptr;
    if (!storage) return nullptr;
    const Key key(row.key);
    ConfigDefault*& head = m_buckets[key.hash % m_bucketCount];
    head = new (storage) Node{{row.key, row.integer, row.text, head}, key.fingerprint};
    ++m_elementCount;
    return head;
}

const ConfigDefault* ConfigDefaultsTable::Find(const Key& key) const {
    if (m_bucketCount == 0) return nullptr;
    for (const ConfigDefault* row = m_buckets[key.hash % m_bucketCount]; row; row = row->next) {
        const bool likely = static_cast<const Node*>(row)->fingerprint == key.fingerprint;
        if (likely && kiv::IsSameName(row->key, key.text)) return row;
    }
    return nullptr;
}
