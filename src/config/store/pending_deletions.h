/// @file
/// Deletions that wait for a root's file to become readable.
#pragma once

#include "config/key_tree.h"
#include "config/store/section_path.h"
#include "kivbase/core/vector.h"

namespace kiv {

/// While a root's file cannot be read, the root holds only the changes made since, and a deletion leaves no
/// trace in it. The deletions are kept here instead, and are made to the file's values before those join the
/// root, so that nothing that was deleted comes back.
class PendingDeletions {
public:
    PendingDeletions() = default;
    ~PendingDeletions();
    PendingDeletions(const PendingDeletions&) = delete;
    PendingDeletions& operator=(const PendingDeletions&) = delete;

    /// Keeps the deletion of the value `key` of the section `path`, or with a null key of the whole section.
    /// False without memory.
    bool Add(const KeyRoot* root, const SectionPath& path, const char* key);

    /// Makes the deletions kept for `root` in `file`, the tree that the root's file holds.
    void MakeIn(const KeyRoot* root, KeyRoot& file) const;

    void Forget(const KeyRoot* root);

private:
    struct Deletion {
        const KeyRoot* root;
        char* section;  ///< The path below the root, from the heap.
        char* key;      ///< From the heap; null for the whole section.
    };

    static void Free(const Deletion& deletion);

    TVector<Deletion> m_deletions;
};

}  // namespace kiv
