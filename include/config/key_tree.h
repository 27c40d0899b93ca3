/// @file
/// The records of the key tree: one node for each loaded settings file, below it the sections, and in each
/// the values. Nodes and values are sorted by name, without regard to case.
///
/// The tree belongs to the settings store. A pointer into it is valid until the next change, flush or reload.
#pragma once

#include <cstdint>

#include "config/export.h"

// Hosts read both records in this layout.
#pragma pack(push, 4)

/// One named integer or text.
struct KeyValue {
    static constexpr uint32_t kText = 1;
    static constexpr uint32_t kInteger = 2;
    static constexpr uint32_t kKindMask = 0x0F;
    static constexpr uint32_t kHexadecimal = 0x10;  ///< Beside `kInteger`: written as "0x...".

    bool IsText() const { return (type & kKindMask) == kText; }
    bool IsInteger() const { return (type & kKindMask) == kInteger; }

    KeyValue* next;
    uint32_t type;  ///< Decides whether `integer` or `text` counts; the other may hold an older value.
    int32_t integer;
    char* text;
    char* name;
    bool ownsRecord;  ///< The record and its name are heap blocks of their own.
    bool ownsText;
};

/// One root or section.
struct CONFIG_API KeyRoot {
    /// A node with its own copy of the name, which is null when there is no memory.
    explicit KeyRoot(const char* nodeName);

    /// Frees an owned name. Values and children are not touched.
    ~KeyRoot();

    KeyRoot(const KeyRoot&) = delete;

    /// Makes this a view of `other`: it shares the name, the values and the links, and owns none of them.
    KeyRoot& operator=(const KeyRoot& other);

    /// Clears every field without freeing anything.
    void Initialize();

    /// Adds or changes a value, in memory only, and answers whether anything changed. With `isDefault` an
    /// existing value is changed but a missing one is not added. Without memory or a name nothing changes.
    bool AddValue(const char* valueName, int32_t type, int32_t integer, const char* text, bool isDefault);

    /// The node of a backslash-separated path that starts among this node and its later siblings, or null.
    KeyRoot* FindRoot(const char* path) const;

    /// The value of that name, or null.
    const KeyValue* GetValue(const char* valueName) const;

    bool owned;  ///< The record and its name are heap blocks of their own.
    char* name;
    KeyValue* values;
    KeyRoot* next;
    KeyRoot* child;
};

#pragma pack(pop)
