/// @file
/// The hash table of the compiled-in defaults.
#pragma once

#include <span>

#include "config/config_default.h"
#include "kivbase/core/allocator.h"
#include "kivbase/core/heap.h"

/// Filled at set-up and only read after that, so it needs no lock.
class ConfigDefaultsTable : public KivHeapObject {
public:
    /// Without memory the table has no buckets, and takes no rows.
    explicit ConfigDefaultsTable(uint32_t bucketCount);

    /// Adds a row, whose texts are not copied. Null when there is no memory.
    ConfigDefault* Insert(const ConfigDefault& row);

    /// The row of a non-empty key, in any letter case; null when there is none.
    const ConfigDefault* Find(const char* key) const;

    uint32_t ElementCount() const { return m_elementCount; }
    std::span<ConfigDefault* const> Buckets() const { return {m_buckets.get(), m_bucketCount}; }

private:
    kiv::HeapArray<ConfigDefault*> m_buckets;
    Allocator m_pool;  ///< Owns the rows.
    uint32_t m_bucketCount;
    uint32_t m_elementCount = 0;
};
