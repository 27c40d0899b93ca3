/// @file
/// Making, finding and freeing the records of the key tree.
///
/// The records of a file are carved from one block when it is loaded. Those of later changes come from the
/// heap, one by one; the functions that take a `block` use the heap when it is null.
#pragma once

#include <string_view>

#include "config/key_tree.h"
#include "config/store/names.h"
#include "config/store/section_path.h"

namespace kiv {

/// A block of tree memory while it is being filled. Its first record is the file's root node, which then
/// stands for the block: freeing that node releases it.
struct TreeHead {
    /// What a record or a text takes up in a block.
    static constexpr size_t SizeOfText(std::string_view text) {
        return (text.size() + alignof(KeyRoot)) / alignof(KeyRoot) * alignof(KeyRoot);
    }
    static constexpr size_t SizeOfNode(std::string_view name) { return sizeof(KeyRoot) + SizeOfText(name); }
    static constexpr size_t SizeOfValue(std::string_view name) { return sizeof(KeyValue) + SizeOfText(name); }

    /// The next bytes of the block; null when there is no room.
    void* ReserveConfigTreeMemory(size_t bytes);

    char* memory;
    size_t size;
    size_t used = 0;
};

/// A value on its way into a node.
struct NewValue {
    const char* name;
    uint32_t type;
    int32_t integer;
    const char* text;
};

/// Changes whenever a value record is made or freed, by the store or by a host through `KeyRoot::AddValue`.
uint64_t ValueGeneration();

/// A node without links; null when there is no memory.
KeyRoot* MakeNode(const char* name, TreeHead* block);

/// The node of `path` below `root`, which stands for the path's first component; null when it is missing.
KeyRoot* FindBelowRoot(KeyRoot* root, const SectionPath& path);

/// The same, but creates what is missing. Null when there is no memory.
KeyRoot* FindConfigKeyPath(KeyRoot& root, const SectionPath& path, TreeHead* block);

/// Links in a new child at the place of its name. Null when there is no memory.
KeyRoot* AddChildAt(KeyRoot& parent, const ChainPlace<KeyRoot>& place, const char* name, TreeHead* block);

/// `KeyRoot::AddValue`, for either kind of memory.
bool StoreValue(KeyRoot& node, const NewValue& value, bool isDefault, TreeHead* block);

// The two halves of `StoreValue`, for a caller that has found the place of the name.

/// Answers whether anything changed; false also when there is no memory.
bool UpdateValue(KeyValue& record, const NewValue& value, TreeHead* block);

/// Null when there is no memory.
KeyValue* AddValueAt(KeyRoot& node, const ChainPlace<KeyValue>& place, const NewValue& value,
                     TreeHead* block);

/// Answers whether there was such a value.
bool RemoveValue(KeyRoot& node, const char* name);

/// Unlinks the section of `path` below `root` and answers it; null when it is missing, or the path names only
/// the root.
KeyRoot* UnlinkSection(KeyRoot& root, const SectionPath& path);

/// Copies into `target` the values and sections of `source` that it lacks. False when memory ran out.
bool AddMissing(KeyRoot& target, const KeyRoot& source);

/// Frees a section with all below it, and then each later sibling.
void FreeConfigBranch(KeyRoot* node);

/// Frees one root with all below it, and the block that it was loaded into. Null is ignored.
void FreeConfigRoot(KeyRoot* root);

}  // namespace kiv
