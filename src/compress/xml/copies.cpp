/*
 * Copies XML nodes, alone or with everything below them, for cloning and for import into a
 * document. Both entry points go through Copy, which makes the top node with its attributes and
 * then, for a deep copy, walks the descendants. The walk uses parent and sibling links instead of
 * recursion, so deep nesting does not use up the stack. A failed allocation makes the whole copy
 * fail.
 */
#include "compress/xml/document.h"
#include "compress/xml/node_storage.h"
#include "compress/xml/tree.h"

using namespace kiv::xml;

namespace {

bool CanCopy(const XmlNode& node) {
    switch (node.nodeType) {
        case kXmlElementNode:
        case kXmlAttributeNode:
        case kXmlTextNode:
        case kXmlCDATASectionNode:
        case kXmlDocumentNode: return true;
        default: return false;
    }
}

OwnedNode CopyRecord(const XmlNode& source, XmlDocument* owner) {
    OwnedNode copy = MakeNode(source.nodeType, source.nodeName, owner);
    if (!copy) return nullptr;
    for (const auto text :
         {&XmlNode::nodeValue, &XmlNode::namespaceURI, &XmlNode::prefix, &XmlNode::localName}) {
        if (!SetOptionalText((*copy).*text, source.*text)) return nullptr;
    }
    // A copied attribute counts as specified whatever the source says.
    if (source.nodeType == kXmlAttributeNode) static_cast<XmlAttr&>(*copy).specified = 1;
    return copy;
}

OwnedNode CopyWithAttributes(const XmlNode& source, XmlDocument* owner) {
    OwnedNode copy = CopyRecord(source, owner);
    if (!IsElement(copy.get())) return copy;
    XmlNode* last = nullptr;
    for (const XmlNode* attr = source.firstAttr; attr; attr = attr->nextSibling) {
        XmlNode* added = CopyRecord(*attr, owner).release();
        if (!added) return nullptr;
        LinkAttribute(static_cast<XmlElement&>(*copy), last, static_cast<XmlAttr&>(*added));
        last = added;
    }
    return copy;
}

/// Walks the source and the growing copy in step.
bool CopyDescendants(const XmlNode& sourceRoot, XmlNode& copyRoot) {
    const XmlNode* sourceParent = &sourceRoot;
    const XmlNode* source = sourceRoot.firstChild;
    XmlNode* parent = &copyRoot;
    XmlNode* last = nullptr;
    // Done when no sibling is left and the walk is back at the root. The root's own siblings are
    // never visited.
    while (source || sourceParent != &sourceRoot) {
        if (!source) {
            source = sourceParent->nextSibling;
            sourceParent = sourceParent->parentNode;
            // Climbing makes the finished copy the sibling that the next one follows. With
            // children b and c under a, b's copy becomes the last one and a's copy the parent
            // before c is linked.
            last = std::exchange(parent, parent->parentNode);
        } else if (CanCopy(*source)) {
            XmlNode* added = CopyWithAttributes(*source, copyRoot.ownerDocument).release();
            if (!added) return false;
            // The new node has no children yet, so the last sibling starts again at null for the
            // level below.
            LinkChild(*parent, std::exchange(last, nullptr), *added);
            parent = added;
            sourceParent = std::exchange(source, source->firstChild);
        } else {
            // A node of a type that cannot be copied is left out with all its children, and the
            // copy still succeeds.
            source = source->nextSibling;
        }
    }
    return true;
}

// Even a shallow copy of an element brings its attributes.
XmlNode* Copy(const XmlNode& source, bool deep, XmlDocument* owner) {
    if (!CanCopy(source)) return nullptr;
    OwnedNode copy = CopyWithAttributes(source, owner);
    if (copy && deep && !CopyDescendants(source, *copy)) return nullptr;
    return copy.release();
}

}  // namespace

XmlNode* kivxmlNode_cloneNode(const XmlNode* node, bool deep) {
    return node ? Copy(*node, deep, nullptr) : nullptr;
}

int kivxmlDocument_importNode(XmlDocument* doc, const XmlNode* node, bool deep, XmlNode** copy) {
    // Cleared before the checks, so the caller finds null after every failure.
    if (copy) *copy = nullptr;
    if (!doc || !node || !copy) return kXmlInvalidArgument;
    if (node->nodeType == kXmlDocumentNode) return kXmlNotSupported;
    *copy = Copy(*node, deep, doc);
    // Lack of memory and a type that cannot be copied give the same result here.
    return *copy ? kXmlSuccess : kXmlFailed;
}
