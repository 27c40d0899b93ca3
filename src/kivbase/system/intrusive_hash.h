/// @file
/// A chained hash table of pointers to records that carry their own keys.
#pragma once

#include <span>

#include "kivbase/core/allocator.h"
#include "kivbase/core/locks.h"
#include "kivbase/core/vector.h"

/// `T` has `HashValue()` and `HasKeyOf(const T&)`. The number of buckets never changes.
template <class T>
class TKIVIHash {
public:
    struct Node {
        T* entry;
        Node* next;
    };

    /// A pooled table takes its nodes from a pool of its own. The table is unusable until `Init`.
    TKIVIHash(uint32_t bucketCount, bool ownsEntries, bool pooled)
        : m_bucketCount(bucketCount), m_ownsEntries(ownsEntries), m_pooled(pooled) {}

    virtual ~TKIVIHash() {
        for (Node*& head : Buckets()) {
            while (Node* node = head) {
                head = node->next;
                if (m_ownsEntries) TKIVIHash::DeleteEntry(node->entry);
                FreeNode(node);
            }
        }
    }

    virtual void DeleteEntry(T* entry) { kiv::Delete(entry); }

    void Init() {
        constexpr uint32_t kPoolBlockSize = 4096;
        if (m_pooled && !m_pool) m_pool.reset(new Allocator(sizeof(Node), kSyncNone, kPoolBlockSize));
        if (m_buckets || m_bucketCount == 0) return;
        m_buckets.reset(static_cast<Node**>(Mem_Calloc(m_bucketCount, sizeof(Node*))));
    }

    /// Does not look for an equal key. After false the entry is still the caller's.
    bool Insert(T* entry) {
        void* storage = entry && m_buckets ? AllocateNode() : nullptr;
        if (!storage) return false;
        Node*& head = HeadFor(*entry);
        head = new (storage) Node{entry, head};
        ++m_count;
        return true;
    }

    const Node* Find(const T& probe) const {
        const Node* node = m_buckets ? HeadFor(probe) : nullptr;
        while (node && !node->entry->HasKeyOf(probe)) node = node->next;
        return node;
    }

    /// Bucket by bucket, and within each the latest entry first.
    void Iterate(TIterator<T>& iterator) {
        for (const Node* node : Buckets()) {
            for (; node; node = node->next) iterator.Apply(node->entry);
        }
    }

    uint32_t Count() const { return m_count; }

private:
    std::span<Node*> Buckets() const { return {m_buckets.get(), m_buckets ? m_bucketCount : 0}; }
    Node*& HeadFor(const T& entry) const { return m_buckets[entry.HashValue() % m_bucketCount]; }

    void* AllocateNode() { return m_pool ? m_pool->Alloc() : Mem_Malloc(sizeof(Node)); }
    void FreeNode(Node* node) { m_pool ? m_pool->Free(node) : Mem_Free(node); }

    kiv::HeapArray<Node*> m_buckets;
    kiv::Owned<Allocator> m_pool;
    uint32_t m_bucketCount;
    uint32_t m_count = 0;
    bool m_ownsEntries;
    bool m_pooled;
};

/// The table with a re-entrant lock, which its users take around their own sequences of calls.
template <class T>
class TKIVIHash_TS : public TKIVIHash<T>, public CCustomSync {
public:
    using TKIVIHash<T>::TKIVIHash;
};
