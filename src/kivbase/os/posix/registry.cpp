// The registry's stand-in: a tree in the runtime's heap, so that it is no charge on the shared one.

#include "kivbase/os/registry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string_view>

namespace kiv::os {
namespace {

using Name = std::u16string_view;

/// A key or a value. Nodes are never freed, so an open key stays valid when it is deleted.
struct Node {
    Name name;
    Node* next = nullptr;
    Node* keys = nullptr;
    Node* values = nullptr;
    void* data = nullptr;
    uint32_t size = 0;
    bool deleted = false;
};

constinit std::mutex g_lock;
constinit Node g_hives[static_cast<int>(RegistryHive::CurrentUser) + 1];

Name NameOf(const KivWChar* text) {
    return text ? Name{text} : Name{};
}

bool SameName(Name a, Name b) {
    const auto fold = [](char16_t unit) { return unit >= u'a' && unit <= u'z' ? unit - u'a' + u'A' : unit; };
    return std::ranges::equal(a, b, {}, fold, fold);
}

/// The link of a list that points at the living node of that name, or else its null last link.
Node*& LinkTo(Node*& list, Name name) {
    Node** link = &list;
    while (*link && ((*link)->deleted || !SameName((*link)->name, name))) link = &(*link)->next;
    return *link;
}

Node* NewNode(Name name) {
    auto* node = static_cast<Node*>(std::malloc(sizeof(Node) + name.size() * sizeof(char16_t)));
    if (!node) return nullptr;
    auto* text = reinterpret_cast<char16_t*>(node + 1);
    std::ranges::copy(name, text);
    return new (node) Node{.name = {text, name.size()}};
}

Node* FindKey(RegistryHive hive, Name path, bool create) {
    Node* key = &g_hives[static_cast<int>(hive)];
    while (key && !path.empty()) {
        const Name step = path.substr(0, path.find(u'\\'));
        path.remove_prefix(std::min(step.size() + 1, path.size()));
        if (step.empty()) continue;
        Node*& link = LinkTo(key->keys, step);
        if (!link && create) link = NewNode(step);
        key = link;
    }
    return key;
}

int32_t CheckUse(int32_t openStatus, const void* key, bool allowed) {
    if (openStatus != kRegistryOk) return openStatus;
    if (!allowed) return kRegistryAccessDenied;
    return static_cast<const Node*>(key)->deleted ? kRegistryKeyDeleted : kRegistryOk;
}

int32_t CopyData(const Node& value, void* data, uint32_t size) {
    if (!data || value.size == 0) return kRegistryOk;
    if (value.size > size) return kRegistryMoreData;
    std::memcpy(data, value.data, value.size);
    return kRegistryOk;
}

}  // namespace

RegistryKey::RegistryKey(RegistryHive hive, const KivWChar* path, RegistryAccess access) : m_access(access) {
    const bool create = access == RegistryAccess::Create;
    const std::lock_guard guard(g_lock);
    m_key = FindKey(hive, NameOf(path), create);
    const int32_t failure = create ? kRegistryNoMemory : kRegistryNotFound;
    m_status = m_key ? kRegistryOk : failure;
}

/// An open key holds nothing here.
RegistryKey::~RegistryKey() {}

int32_t RegistryKey::Read(const KivWChar* name, void* data, uint32_t size) const {
    const std::lock_guard guard(g_lock);
    if (const int32_t error = CheckUse(m_status, m_key, m_access == RegistryAccess::Query)) return error;
    const Node* value = LinkTo(static_cast<Node*>(m_key)->values, NameOf(name));
    return value ? CopyData(*value, data, size) : kRegistryNotFound;
}

int32_t RegistryKey::Write(const KivWChar* name, RegistryType, const void* data, uint32_t size) const {
    const std::lock_guard guard(g_lock);
    if (const int32_t error = CheckUse(m_status, m_key, m_access != RegistryAccess::Query)) return error;
    Node*& value = LinkTo(static_cast<Node*>(m_key)->values, NameOf(name));
    if (!value) value = NewNode(NameOf(name));
    void* room = value ? std::realloc(value->data, std::max(size, 1u)) : nullptr;
    if (!room) return kRegistryNoMemory;
    std::copy_n(static_cast<const char*>(data), size, static_cast<char*>(room));
    value->data = room;
    value->size = size;
    return kRegistryOk;
}

int32_t RegistryKey::ReadAt(uint32_t index, std::span<KivWChar> name, void* data, uint32_t size) const {
    const std::lock_guard guard(g_lock);
    if (const int32_t error = CheckUse(m_status, m_key, m_access == RegistryAccess::Query)) return error;
    const Node* value = static_cast<Node*>(m_key)->values;
    for (; value && index > 0; --index) value = value->next;
    if (!value) return kRegistryNoMoreItems;
    if (value->name.size() >= name.size()) return kRegistryMoreData;
    *std::ranges::copy(value->name, name.begin()).out = 0;
    return CopyData(*value, data, size);
}

int32_t DeleteRegistryKey(RegistryHive hive, const KivWChar* path) {
    const std::lock_guard guard(g_lock);
    Node* key = FindKey(hive, NameOf(path), false);
    if (!key) return kRegistryNotFound;
    if (key->name.empty()) return kRegistryAccessDenied;
    for (const Node* below = key->keys; below; below = below->next) {
        if (!below->deleted) return kRegistryAccessDenied;
    }
    key->deleted = true;
    return kRegistryOk;
}

}  // namespace kiv::os
