#include "config/store/config_tree.h"

#include <cstring>

#include "config/store/names.h"
#include "config/store/tree_records.h"

namespace kiv {
namespace {

/// Adds what the root lacks of its file, but for what was deleted while the file could not be read. False
/// when the file is unreadable or memory ran out.
bool MergeWithFile(KeyRoot& root, const PendingDeletions& deletions) {
    const RootFile file = ReadRootFile(root.name);
    if (file.root) deletions.MakeIn(&root, *file.root);
    const bool whole = file.state != FileState::Unreadable && (!file.root || AddMissing(root, *file.root));
    FreeConfigRoot(file.root);
    return whole;
}

}  // namespace

ConfigTree::Found ConfigTree::Find(const SectionPath& path) {
    const Found root = LoadConfigRoot(path.Root());
    return {root.state, FindBelowRoot(root.node, path)};
}

const KeyValue* ConfigTree::FindValue(KeyRoot& root, const ValueIndex::Name& name) {
    if (name.indexed && m_index.Refresh(m_head)) return m_index.Find(&root, name);
    const KeyRoot* section = FindBelowRoot(&root, SectionPath(root.name, name.section));
    return section ? section->GetValue(name.key) : nullptr;
}

KeyRoot* ConfigTree::FindOrCreate(const SectionPath& path) {
    if (!path.Root()) return nullptr;
    auto [state, root] = LoadConfigRoot(path.Root());
    if (!root) root = CreateRoot(path.Root(), state == FileState::Unreadable);
    return root ? FindConfigKeyPath(*root, path, nullptr) : nullptr;
}

bool ConfigTree::WriteConfigRoot(const SectionPath& path) {
    m_index.Refresh(m_head);  // Now, so that the next lookup need not allocate.
    const KeyRoot* root = path.Root() ? FindLoadedRoot(path.Root()) : nullptr;
    return root && !IsUnread(root) && WriteRootFile(*root, m_rewriteWarning);
}

bool ConfigTree::DeleteConfigKeyVal(const SectionPath& path, const char* name) {
    KeyRoot* node = FindBelowRoot(RootForDeletion(path, name), path);
    return node && RemoveValue(*node, name);
}

bool ConfigTree::DeleteConfigBranch(const SectionPath& path) {
    return RemoveBranch(RootForDeletion(path, nullptr), path);
}

bool ConfigTree::FlushConfigBranch(const SectionPath& path) {
    return RemoveBranch(LoadConfigRoot(path.Root()).node, path);
}

/// An unread root holds only changes, which the files of the new folder are to receive.
void ConfigTree::FlushRootsWithFiles() {
    for (KeyRoot* root = m_head; root;) {
        KeyRoot* following = root->next;
        if (!IsUnread(root) && IsRootFileFilled(root->name)) UnloadRoot(root);
        root = following;
    }
}

void ConfigTree::MergeRootsWithFiles() {
    for (KeyRoot* root = m_head; root;) {
        KeyRoot* following = root->next;
        const bool safe = IsUnread(root) || !IsRootFileFilled(root->name) ||
                          MergeWithFile(*root, m_deletions) || m_unread.Add(root) >= 0;
        if (!safe) UnloadRoot(root);
        root = following;
    }
}

void ConfigTree::FreeConfigTree() {
    while (m_head) UnloadRoot(m_head);
}

/// An empty or unreadable file yields no node, so it is read again at the next request.
ConfigTree::Found ConfigTree::LoadConfigRoot(const char* rootName) {
    if (!rootName) return {FileState::Missing, nullptr};

    KeyRoot* root = FindLoadedRoot(rootName);
    if (!root) {
        const RootFile file = ReadRootFile(rootName);
        if (file.root) LinkRoot(file.root);
        return {file.state, file.root};
    }

    const bool whole = !IsUnread(root) || CatchUpWithFile(*root);
    return {whole ? FileState::Read : FileState::Unreadable, root};
}

KeyRoot* ConfigTree::FindLoadedRoot(const char* name) const {
    // A layered lookup comes here three times, nearly always with the spelling that loaded the root.
    for (KeyRoot* root = m_head; root; root = root->next) {
        if (*root->name == *name && std::strcmp(root->name, name) == 0) return root;
    }
    return FindInChain(m_head, name).match;
}

void ConfigTree::LinkRoot(KeyRoot* root) {
    m_head = FindInChain(m_head, root->name).Insert(m_head, root);
}

KeyRoot* ConfigTree::CreateRoot(const char* name, bool unread) {
    KeyRoot* root = MakeNode(name, nullptr);
    if (!root) return nullptr;
    if (unread && m_unread.Add(root) < 0) {
        FreeConfigRoot(root);
        return nullptr;
    }
    LinkRoot(root);
    return root;
}

/// While the file of a path's root cannot be read, a deletion below the root is kept for the file, and the
/// root made if need be. Null when the root is missing, or the deletion cannot be kept.
KeyRoot* ConfigTree::RootForDeletion(const SectionPath& path, const char* key) {
    auto [state, root] = LoadConfigRoot(path.Root());
    if (state != FileState::Unreadable || !path.After(path.Root())) return root;
    if (!root) root = CreateRoot(path.Root(), true);
    return root && m_deletions.Add(root, path, key) ? root : nullptr;
}

bool ConfigTree::RemoveBranch(KeyRoot* root, const SectionPath& path) {
    if (!root) return false;
    if (!path.After(path.Root())) {
        UnloadRoot(root);
        return true;
    }
    KeyRoot* section = UnlinkSection(*root, path);
    FreeConfigBranch(section);
    return section != nullptr;
}

void ConfigTree::UnloadRoot(KeyRoot* root) {
    ChainPlace<KeyRoot> place{nullptr, m_head};
    while (place.match != root) place = {place.match, place.match->next};
    m_head = place.Remove(m_head);
    ForgetUnread(root);
    FreeConfigRoot(root);
}

bool ConfigTree::IsUnread(const KeyRoot* root) const {
    return m_unread.FindR(root) != kKivNotFound;
}

void ConfigTree::ForgetUnread(const KeyRoot* root) {
    if (IsUnread(root)) m_unread.DeleteAt(m_unread.FindR(root));
    m_deletions.Forget(root);
}

/// Tries an unread root's file again and, when it can be read, writes the changes that have been waiting.
bool ConfigTree::CatchUpWithFile(KeyRoot& root) {
    if (!MergeWithFile(root, m_deletions)) return false;
    ForgetUnread(&root);
    WriteRootFile(root, m_rewriteWarning);
    return true;
}

}  // namespace kiv
