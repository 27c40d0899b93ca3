/// @file
/// The hash table of the compiled-in defaults.
#pragma once

#include <span>
#include <string_view>

#include "config/config_default.h"
#include "kivbase/core/allocator.h"
#include "kivbase/core/heap.h"

/// Filled at set-up and only read after that, so it needs no lock.
class ConfigDefaultsTable : public KivHeapObject {
public:
    /// A non-empty key, hashed once for both tables.
    struct Key {
        explicit Key(std::string_view terminatedText);

        const char* text;
        uint32_t hash;         ///< Chooses the bucket.
        uint32_t fingerprint;  ///< Tells the rows of a bucket apart without comparing their keys.
    };

    /// Without memory the table has no buckets, and takes no rows.
    explicit ConfigDefaultsTable(uint32_t bucketCount);

    /// Adds a row, whose texts are not copied. Null when there is no memory.
    ConfigDefault* Insert(const ConfigDefault& row);

    /// The row of a key, in any letter case; null when there is none.
    const ConfigDefault* Find(const Key& key) const;

    uint32_t ElementCount() const { return m_elementCount; }
    std::span<ConfigDefault* const> Buckets() const { return {m_buckets.get(), m_bucketCount}; }

private:
    kiv::HeapArray<ConfigDefault*> m_buckets;
    Allocator m_pool;  ///< Owns the rows.
    uint32_t m_bucketCount;
    uint32_t m_elementCount = 0;
};
