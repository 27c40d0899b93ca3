/*
 * Keeps, for each prefix, the declaration now in force, and copies its URI into the nodes that use
 * it. Enter and Leave must be called in nesting order: each declaration pushes a Shadow that
 * remembers what it hid, and leaving pops it.
 */
#include "compress/xml/namespace_scope.h"

#include <utility>

#include "compress/xml/names.h"
#include "compress/xml/node_storage.h"
#include "kivbase/text/bounded_text.h"

namespace kiv::xml {
namespace {

/// The prefix that an attribute declares, if it is a declaration.
std::optional<std::string_view> DeclaredPrefix(const XmlNode& attr) {
    if (attr.nodeName == kXmlns) return "";
    // "xmlns:p" declares "p". A bare "xmlns:" has an empty local name and must not pass for the
    // default namespace.
    if (attr.prefix && attr.prefix == kXmlns && *attr.localName) return attr.localName;
    return std::nullopt;
}

}  // namespace

// Only slots are written and no attribute is read, so this works even after the document has been
// freed.
NamespaceScope::~NamespaceScope() {
    while (m_innermost) WithdrawInnermost();
}

bool NamespaceScope::Enter(XmlElement& element) {
    for (const XmlNode* attr = element.firstAttr; attr; attr = attr->nextSibling) {
        const std::optional<std::string_view> prefix = DeclaredPrefix(*attr);
        if (prefix && !Declare(*prefix, static_cast<const XmlAttr&>(*attr))) return false;
    }
    for (XmlNode* attr = element.firstAttr; attr; attr = attr->nextSibling) {
        // Attributes without a prefix are passed over, as the default namespace does not apply to
        // them.
        if (attr->prefix && !Resolve(*attr)) return false;
    }
    return Resolve(element);
}

void NamespaceScope::Leave(const XmlElement& element) {
    while (m_innermost && (*m_innermost->slot)->ownerElement == &element) WithdrawInnermost();
}

bool NamespaceScope::Declare(std::string_view prefix, const XmlAttr& declaration) {
    const XmlAttr** slot = m_declarations.SlotFor(prefix);
    // The Shadow keeps the slot's address, so slots must not move while later prefixes are added.
    Shadow* shadow = slot ? Allocate(Shadow{slot, *slot, m_innermost}, OnNoMemory::JustFail) : nullptr;
    if (!shadow) return false;
    m_innermost = shadow;
    *slot = &declaration;
    return true;
}

bool NamespaceScope::Resolve(XmlNode& node) {
    const XmlAttr** slot = m_declarations.SlotFor(node.prefix ? node.prefix : "");
    if (!slot) return false;
    const std::string_view uri = BoundedText(kivxmlNode_getNodeValue(*slot));
    // With 10 bytes left, a URI of 6 fits once and then fails.
    if (uri.size() > m_uriBudget) return false;
    m_uriBudget -= uri.size();
    return uri.empty() || SetText(node.namespaceURI, uri, OnNoMemory::JustFail);
}

void NamespaceScope::WithdrawInnermost() {
    *m_innermost->slot = m_innermost->hidden;
    Mem_Free(std::exchange(m_innermost, m_innermost->outer));
}

}  // namespace kiv::xml
