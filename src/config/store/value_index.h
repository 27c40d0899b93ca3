/// @file
/// A hash index over the values that layered lookups can reach: those one section below a root.
#pragma once

#include "config/key_tree.h"
#include "kivbase/core/heap.h"

namespace kiv {

/// The tree's chains have a layout that hosts rely on, and walking them would be most of a lookup's time.
/// The index is not edited but rebuilt, which is cheap beside the file access that comes with every change.
class ValueIndex {
public:
    /// A setting's name, hashed once for all the roots that are asked.
    struct Name {
        Name(const char* sectionName, const char* keyName);

        const char* section;
        const char* key;
        uint32_t hash;
        bool indexed;  ///< False for a section that a path would drop or cut.
    };

    /// Rebuilds the index if values came or went since the last time. Only a tree that has grown costs an
    /// allocation; false when that fails, and the index must then not be used.
    bool Refresh(const KeyRoot* head);

    const KeyValue* Find(const KeyRoot* root, const Name& name) const;

private:
    struct Slot {
        uint32_t hash;
        const KeyRoot* root;  ///< Null for a free slot.
        const char* section;
        const KeyValue* value;
    };

    bool Rebuild(const KeyRoot* head);

    HeapArray<Slot> m_slots;   ///< Open addressing, at most half full.
    uint32_t m_slotCount = 0;  ///< A power of two.
    uint64_t m_generation = UINT64_MAX;
};

}  // namespace kiv
