#include "config/store/config_tree.h"

#include "config/store/names.h"
#include "config/store/tree_records.h"

namespace kiv {

ConfigTree::Found ConfigTree::Find(const SectionPath& path) {
    const Found root = LoadConfigRoot(path);
    return {root.state, FindBelowRoot(root.node, path)};
}

KeyRoot* ConfigTree::FindOrCreate(const SectionPath& path) {
    if (!path.Root()) return nullptr;
    auto [state, root] = LoadConfigRoot(path);
    if (!root) root = CreateRoot(path.Root(), state == FileState::Unreadable);
    return root ? FindConfigKeyPath(*root, path, nullptr) : nullptr;
}

bool ConfigTree::WriteConfigRoot(const SectionPath& path) {
    const KeyRoot* root = path.Root() ? FindInChain(m_head, path.Root()).match : nullptr;
    return root && !IsUnread(root) && WriteRootFile(*root);
}

bool ConfigTree::DeleteConfigKeyVal(const SectionPath& path, const char* name) {
    KeyRoot* node = Find(path).node;
    return node && RemoveValue(*node, name);
}

bool ConfigTree::FlushConfigBranch(const SectionPath& path) {
    ChainPlace<KeyRoot> place{nullptr, LoadConfigRoot(path).node};
    KeyRoot* parent = nullptr;
    for (const char* name = path.Root(); place.match && (name = path.After(name));) {
        parent = place.match;
        place = FindInChain(parent->child, name);
    }
    if (!place.match) return false;

    if (parent) {
        parent->child = place.Remove(parent->child);
        FreeConfigBranch(place.match);
    } else {
        UnloadRoot(place.match);
    }
    return true;
}

void ConfigTree::FlushRootsWithFiles() {
    for (KeyRoot* root = m_head; root;) {
        KeyRoot* following = root->next;
        if (IsRootFileFilled(root->name)) UnloadRoot(root);
        root = following;
    }
}

void ConfigTree::FreeConfigTree() {
    while (m_head) UnloadRoot(m_head);
}

/// An empty or unreadable file yields no node, so it is read again at the next request.
ConfigTree::Found ConfigTree::LoadConfigRoot(const SectionPath& path) {
    if (!path.Root()) return {FileState::Missing, nullptr};

    const ChainPlace place = FindInChain(m_head, path.Root());
    if (!place.match) {
        const RootFile file = ReadRootFile(path.Root());
        if (file.root) m_head = place.Insert(m_head, file.root);
        return {file.state, file.root};
    }

    KeyRoot* root = place.match;
    const bool whole = !IsUnread(root) || CatchUpWithFile(*root);
    return {whole ? FileState::Read : FileState::Unreadable, root};
}

KeyRoot* ConfigTree::CreateRoot(const char* name, bool unread) {
    KeyRoot* root = MakeNode(name, nullptr);
    if (!root) return nullptr;
    if (unread && m_unread.Add(root) < 0) {
        FreeConfigRoot(root);
        return nullptr;
    }
    m_head = FindInChain(m_head, name).Insert(m_head, root);
    return root;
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
}

/// Tries an unread root's file again and, when it can be read, writes the changes that have been waiting.
bool ConfigTree::CatchUpWithFile(KeyRoot& root) {
    const RootFile file = ReadRootFile(root.name);
    const bool whole = file.state != FileState::Unreadable && (!file.root || AddMissing(root, *file.root));
    FreeConfigRoot(file.root);
    if (!whole) return false;

    ForgetUnread(&root);
    WriteRootFile(root);
    return true;
}

}  // namespace kiv
