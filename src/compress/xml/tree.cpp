#include "compress/xml/tree.h"

namespace kiv::xml {
namespace {

void Splice(XmlNode*& first, XmlNode* previous, XmlNode& node) {
    XmlNode*& link = previous ? previous->nextSibling : first;
    node.prevSibling = previous;
    node.nextSibling = link;
    if (link) link->prevSibling = &node;
    link = &node;
}

}  // namespace

XmlNode* NextInSubtree(const XmlNode& node, const XmlNode& root) {
    if (node.firstChild) return node.firstChild;
    for (const XmlNode* done = &node; done != &root; done = done->parentNode) {
        if (done->nextSibling) return done->nextSibling;
    }
    return nullptr;
}

XmlNode* LastSibling(XmlNode* first) {
    return FindSibling(first, [](const XmlNode& node) { return !node.nextSibling; });
}

bool MayContain(XmlNodeType parent, XmlNodeType child) {
    switch (parent) {
        case kXmlAttributeNode:
        case kXmlTextNode:
        case kXmlCDATASectionNode: return false;
        case kXmlElementNode: return child != kXmlAttributeNode && child != kXmlDocumentNode;
        case kXmlDocumentNode: return child == kXmlElementNode || child == kXmlCommentNode;
        default: return true;
    }
}

void LinkChild(XmlNode& parent, XmlNode* previous, XmlNode& child) {
    child.parentNode = &parent;
    Splice(parent.firstChild, previous, child);
}

void LinkAttribute(XmlElement& element, XmlNode* previous, XmlAttr& attr) {
    attr.ownerElement = &element;
    attr.ownerDocument = element.ownerDocument;
    Splice(element.firstAttr, previous, attr);
}

XmlNode** LinkTo(XmlNode& node) {
    if (node.prevSibling) return &node.prevSibling->nextSibling;
    if (node.parentNode) return &node.parentNode->firstChild;
    if (node.nodeType != kXmlAttributeNode) return nullptr;
    XmlElement* element = static_cast<XmlAttr&>(node).ownerElement;
    return element ? &element->firstAttr : nullptr;
}

void Unlink(XmlNode& node) {
    if (XmlNode** link = LinkTo(node)) *link = node.nextSibling;
    if (node.nextSibling) node.nextSibling->prevSibling = node.prevSibling;
    node.parentNode = node.prevSibling = node.nextSibling = nullptr;
    if (node.nodeType == kXmlAttributeNode) static_cast<XmlAttr&>(node).ownerElement = nullptr;
}

void SetOwner(XmlNode& root, XmlDocument* owner) {
    for (XmlNode* node = &root; node; node = NextInSubtree(*node, root)) {
        node->ownerDocument = owner;
        for (XmlNode* attr = node->firstAttr; attr; attr = attr->nextSibling) attr->ownerDocument = owner;
    }
}

}  // namespace kiv::xml
