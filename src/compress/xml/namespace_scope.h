/// @file
/// The namespace declarations of the elements that the parser has open.
#pragma once

#include "compress/xml/attribute_index.h"

namespace kiv::xml {

/// Its functions answer false when there is no memory; the out-of-memory handler is not called.
class NamespaceScope {
public:
    /// Each node owns a copy of its URI, so a long one over many elements would multiply the text's size. The
    /// copies may take `uriBudget` bytes in all; beyond that there is no memory for them.
    explicit NamespaceScope(size_t uriBudget) : m_uriBudget(uriBudget) {}
    ~NamespaceScope();
    NamespaceScope(const NamespaceScope&) = delete;
    NamespaceScope& operator=(const NamespaceScope&) = delete;

    /// Takes in the declarations among the element's attributes, then gives the element and its prefixed
    /// attributes their namespaces. An undeclared prefix, or one declared empty, gives none.
    [[nodiscard]] bool Enter(XmlElement& element);

    /// Withdraws the declarations of the innermost element.
    void Leave(const XmlElement& element);

private:
    /// What a declaration in force has put out of sight.
    struct Shadow {
        const XmlAttr** slot;
        const XmlAttr* hidden;
        Shadow* outer;
    };

    bool Declare(std::string_view prefix, const XmlAttr& declaration);
    bool Resolve(XmlNode& node);
    void WithdrawInnermost();

    AttributeIndex m_declarations;  ///< By prefix; the default namespace has the empty one.
    Shadow* m_innermost = nullptr;
    size_t m_uriBudget;
};

}  // namespace kiv::xml
