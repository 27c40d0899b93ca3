/// @file
/// The loaded settings files, as one tree.
#pragma once

#include "config/key_tree.h"
#include "config/store/pending_deletions.h"
#include "config/store/root_file.h"
#include "config/store/section_path.h"
#include "config/store/value_index.h"
#include "kivbase/core/vector.h"

namespace kiv {

/// Loads each root on its first use and keeps it. It knows nothing of layers or defaults, and has no lock.
///
/// A rewrite must never replace settings that were not seen. So while a root's file is unreadable, its
/// changes stay in memory; once the file can be read, they are laid over its values and written.
class ConfigTree {
public:
    struct Found {
        FileState state;  ///< Of the root; `Read` also for one that lives in memory only.
        KeyRoot* node;    ///< Null when the path is missing.

        const KeyValue* Value(const char* name) const { return node ? node->GetValue(name) : nullptr; }
    };

    ConfigTree() = default;
    ~ConfigTree() { FreeConfigTree(); }
    ConfigTree(const ConfigTree&) = delete;
    ConfigTree& operator=(const ConfigTree&) = delete;

    Found Find(const SectionPath& path);

    /// The root of that name, which may be null.
    Found LoadConfigRoot(const char* rootName);

    /// The value of a section without backslashes below a loaded root, or null.
    const KeyValue* FindValue(KeyRoot& root, const ValueIndex::Name& name);

    /// Creates what is missing. Null for a path without components and when there is no memory.
    KeyRoot* FindOrCreate(const SectionPath& path);

    /// Rewrites the file of the path's root. False when that root is not loaded or unread, and on failure,
    /// which `RewriteWarning` logs.
    bool WriteConfigRoot(const SectionPath& path);

    /// These three change the tree only, and answer whether there was something to remove. A deletion holds
    /// also for the root's file, while that cannot be read; a flush only lets go of what is in memory.
    bool DeleteConfigKeyVal(const SectionPath& path, const char* name);
    bool DeleteConfigBranch(const SectionPath& path);
    bool FlushConfigBranch(const SectionPath& path);

    /// Unloads the roots that have a non-empty file in the configuration folder.
    void FlushRootsWithFiles();

    /// Gives each root what it lacks of its file in the configuration folder. Writes nothing.
    void MergeRootsWithFiles();

    void FreeConfigTree();

private:
    KeyRoot* FindLoadedRoot(const char* name) const;
    void LinkRoot(KeyRoot* root);
    KeyRoot* CreateRoot(const char* name, bool unread);
    void UnloadRoot(KeyRoot* root);
    KeyRoot* RootForDeletion(const SectionPath& path, const char* key);
    bool RemoveBranch(KeyRoot* root, const SectionPath& path);

    bool IsUnread(const KeyRoot* root) const;
    void ForgetUnread(const KeyRoot* root);
    bool CatchUpWithFile(KeyRoot& root);

    KeyRoot* m_head = nullptr;
    ValueIndex m_index;
    TVector<const KeyRoot*> m_unread;  ///< Roots that hold changes, but not yet the values of their files.
    PendingDeletions m_deletions;      ///< What their files are still to lose.
    RewriteWarning m_rewriteWarning;
};

}  // namespace kiv
