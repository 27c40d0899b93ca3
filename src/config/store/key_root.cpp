#include "config/key_tree.h"
#include "config/store/names.h"
#include "config/store/tree_records.h"
#include "kivbase/core/heap.h"

static_assert(sizeof(KeyRoot) == 36 && sizeof(KeyValue) == 36, "hosts read this layout");

KeyRoot::KeyRoot(const char* nodeName)
    : owned(true), name(Mem_StrDup(nodeName)), values(nullptr), next(nullptr), child(nullptr) {}

KeyRoot::~KeyRoot() {
    if (owned) Mem_Free(name);
}

KeyRoot& KeyRoot::operator=(const KeyRoot& other) {
    if (this == &other) return *this;
    // `other` may be a view of this very node, whose name must then stay, and stay owned.
    if (name != other.name) {
        if (owned) Mem_Free(name);
        owned = false;
        name = other.name;
    }
    values = other.values;
    next = other.next;
    child = other.child;
    return *this;
}

void KeyRoot::Initialize() {
    owned = false;
    name = nullptr;
    values = nullptr;
    next = nullptr;
    child = nullptr;
}

bool KeyRoot::AddValue(const char* valueName, int32_t type, int32_t integer, const char* text,
                       bool isDefault) {
    if (!valueName) return false;
    const kiv::NewValue value{valueName, static_cast<uint32_t>(type), integer, text};
    return kiv::StoreValue(*this, value, isDefault, nullptr);
}

KeyRoot* KeyRoot::FindRoot(const char* path) const {
    const kiv::SectionPath components(path);
    if (!components.Root()) return nullptr;
    KeyRoot* first = kiv::FindInChain(const_cast<KeyRoot*>(this), components.Root()).match;
    return kiv::FindBelowRoot(first, components);
}

const KeyValue* KeyRoot::GetValue(const char* valueName) const {
    return kiv::FindInChain(values, kiv::OrEmpty(valueName)).match;
}
