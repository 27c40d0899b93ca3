/// @file
/// A map from names to attributes, which keeps parsing linear however many attributes or prefixes there are.
#pragma once

#include <string_view>

#include "compress/xml/records.h"

namespace kiv::xml {

/// A trie over the names' bytes: unlike a hash table, no choice of names can make it slow.
class AttributeIndex {
public:
    AttributeIndex() = default;
    ~AttributeIndex();
    AttributeIndex(const AttributeIndex&) = delete;
    AttributeIndex& operator=(const AttributeIndex&) = delete;

    /// Where the attribute for `name` is kept, null at first; valid as long as the index. Null when there is
    /// no memory; the out-of-memory handler is not called.
    const XmlAttr** SlotFor(std::string_view name);

private:
    struct Branch {
        char byte = 0;
        const XmlAttr* attr = nullptr;
        Branch* longer = nullptr;       ///< The first of the names that go on from here.
        Branch* alternative = nullptr;  ///< The same name with another last byte.
        Branch* older = nullptr;        ///< Links all branches, for freeing.
    };

    Branch m_root;
    Branch* m_newest = nullptr;
};

}  // namespace kiv::xml
