#include "config/store/tree_records.h"

#include <atomic>
#include <cstring>

#include "config/store/names.h"
#include "kivbase/core/heap.h"

namespace kiv {
namespace {

std::atomic<uint64_t> g_valueGeneration;

void* Allocate(size_t bytes, TreeHead* block) {
    return block ? block->ReserveConfigTreeMemory(bytes) : Mem_Malloc(static_cast<uint32_t>(bytes));
}

char* Duplicate(const char* text, TreeHead* block) {
    if (!block) return Mem_StrDup(text);
    void* copy = block->ReserveConfigTreeMemory(TreeHead::SizeOfText(text));
    return copy ? static_cast<char*>(std::memcpy(copy, text, std::strlen(text) + 1)) : nullptr;
}

void FreeValue(KeyValue* value) {
    ++g_valueGeneration;
    if (value->ownsText) Mem_Free(value->text);
    if (!value->ownsRecord) return;
    Mem_Free(value->name);
    Mem_Free(value);
}

void FreeNode(KeyRoot* node) {
    FreeConfigBranch(node->child);
    for (KeyValue* value = node->values; value;) {
        KeyValue* following = value->next;
        FreeValue(value);
        value = following;
    }
    if (node->owned) Delete(node);
}

/// A record that has a name and nothing else; null when there is no memory.
KeyValue* MakeValue(const char* name, TreeHead* block) {
    void* storage = Allocate(sizeof(KeyValue), block);
    if (!storage) return nullptr;
    ++g_valueGeneration;
    auto* value = new (storage) KeyValue{};
    value->ownsRecord = !block;
    value->name = Duplicate(name, block);
    if (value->name) return value;
    FreeValue(value);
    return nullptr;
}

enum class Update { Same, Changed, NoMemory };

Update UpdateText(KeyValue& record, const char* text, TreeHead* block) {
    if (record.text && text && std::strcmp(record.text, text) == 0) return Update::Same;

    // Copied before the old text goes: the new one may be a part of it.
    char* copy = Duplicate(text && *text != '\n' ? text : "", block);
    if (!copy) return Update::NoMemory;
    if (record.ownsText) Mem_Free(record.text);
    record.text = copy;
    record.ownsText = !block;
    return Update::Changed;
}

Update UpdateRecord(KeyValue& record, const NewValue& value, TreeHead* block) {
    const uint32_t kind = value.type & KeyValue::kKindMask;
    Update update = Update::Same;
    if (kind == KeyValue::kText) {
        update = UpdateText(record, value.text, block);
    } else if (kind == KeyValue::kInteger && record.integer != value.integer) {
        record.integer = value.integer;
        update = Update::Changed;
    }
    if (update == Update::NoMemory || record.type == value.type) return update;
    record.type = value.type;
    return Update::Changed;
}

KeyRoot* FindOrAddChild(KeyRoot& parent, const char* name, TreeHead* block) {
    const ChainPlace place = FindInChain(parent.child, name);
    return place.match ? place.match : AddChildAt(parent, place, name, block);
}

}  // namespace

void* TreeHead::ReserveConfigTreeMemory(size_t bytes) {
    if (bytes > size - used) return nullptr;
    return memory + std::exchange(used, used + bytes);
}

uint64_t ValueGeneration() {
    return g_valueGeneration;
}

KeyRoot* MakeNode(const char* name, TreeHead* block) {
    void* storage = Allocate(sizeof(KeyRoot), block);
    if (!storage) return nullptr;
    auto* node = new (storage) KeyRoot(nullptr);
    node->owned = !block;
    node->name = Duplicate(name, block);
    if (node->name) return node;
    FreeNode(node);
    return nullptr;
}

KeyRoot* FindBelowRoot(KeyRoot* root, const SectionPath& path) {
    KeyRoot* node = root;
    for (const char* name = path.Root(); node && (name = path.After(name));) {
        node = FindInChain(node->child, name).match;
    }
    return node;
}

KeyRoot* FindConfigKeyPath(KeyRoot& root, const SectionPath& path, TreeHead* block) {
    KeyRoot* node = &root;
    for (const char* name = path.Root(); node && (name = path.After(name));) {
        node = FindOrAddChild(*node, name, block);
    }
    return node;
}

KeyRoot* AddChildAt(KeyRoot& parent, const ChainPlace<KeyRoot>& place, const char* name, TreeHead* block) {
    KeyRoot* node = MakeNode(name, block);
    if (node) parent.child = place.Insert(parent.child, node);
    return node;
}

bool UpdateValue(KeyValue& record, const NewValue& value, TreeHead* block) {
    return UpdateRecord(record, value, block) == Update::Changed;
}

KeyValue* AddValueAt(KeyRoot& node, const ChainPlace<KeyValue>& place, const NewValue& value,
                     TreeHead* block) {
    KeyValue* record = MakeValue(value.name, block);
    if (!record) return nullptr;
    if (UpdateRecord(*record, value, block) == Update::NoMemory) {
        FreeValue(record);
        return nullptr;
    }
    node.values = place.Insert(node.values, record);
    return record;
}

bool StoreValue(KeyRoot& node, const NewValue& value, bool isDefault, TreeHead* block) {
    const ChainPlace place = FindInChain(node.values, value.name);
    if (place.match) return UpdateValue(*place.match, value, block);
    return !isDefault && AddValueAt(node, place, value, block);
}

bool RemoveValue(KeyRoot& node, const char* name) {
    const ChainPlace place = FindInChain(node.values, name);
    if (!place.match) return false;
    node.values = place.Remove(node.values);
    FreeValue(place.match);
    return true;
}

KeyRoot* UnlinkSection(KeyRoot& root, const SectionPath& path) {
    KeyRoot* parent = nullptr;
    ChainPlace<KeyRoot> place{nullptr, &root};
    for (const char* name = path.Root(); place.match && (name = path.After(name));) {
        parent = place.match;
        place = FindInChain(parent->child, name);
    }
    if (!parent || !place.match) return nullptr;
    parent->child = place.Remove(parent->child);
    return place.match;
}

// Both trees are in order, so each search goes on from the place of the name before.
bool AddMissing(KeyRoot& target, const KeyRoot& source) {
    KeyValue* value = nullptr;
    for (const KeyValue* missing = source.values; missing; missing = missing->next) {
        const ChainPlace place = FindInChain(target.values, missing->name, value);
        const NewValue copy{missing->name, missing->type, missing->integer, missing->text};
        value = place.match ? place.match : AddValueAt(target, place, copy, nullptr);
        if (!value) return false;
    }
    KeyRoot* twin = nullptr;
    for (const KeyRoot* section = source.child; section; section = section->next) {
        const ChainPlace place = FindInChain(target.child, section->name, twin);
        twin = place.match ? place.match : AddChildAt(target, place, section->name, nullptr);
        if (!twin || !AddMissing(*twin, *section)) return false;
    }
    return true;
}

void FreeConfigBranch(KeyRoot* node) {
    while (node) {
        KeyRoot* following = node->next;
        FreeNode(node);
        node = following;
    }
}

void FreeConfigRoot(KeyRoot* root) {
    if (!root) return;
    void* block = root->owned ? nullptr : root;
    FreeNode(root);
    Mem_Free(block);
}

}  // namespace kiv
